# Drift Garage: `make run` and `make test` are all a new machine needs.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
DG_WERROR ?= OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Exactly the Debian packages the project needs to build, run and test.
PACKAGES := cmake g++ make pkg-config \
	libsdl2-dev libbullet-dev libopenal-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev \
	libgles-dev libegl-dev libgl1-mesa-dri \
	libgtest-dev libgmock-dev libbenchmark-dev \
	xvfb xauth

.PHONY: deps configure build run test bench layers clean format

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y --no-install-recommends $$missing; \
	fi

configure:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DDG_WERROR=$(DG_WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps build
	@./tools/run-game.sh $(BUILD_DIR)/driftgarage $(ARGS)

test: deps build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps build
	@./tools/bench.sh $(BUILD_DIR)

# The folder-to-folder include listing, checked against src/layers.txt (also a test of `make test`).
layers: configure
	@cmake --build $(BUILD_DIR) --target layer_check -j $(JOBS)
	@$(BUILD_DIR)/tests/layers/layer_check src/layers.txt . $(BUILD_DIR)/subsystem-links.txt

format:
	@find src tests tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
