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
	xvfb xauth python3

# Only `make fuzz` needs these: clang and its libFuzzer runtime.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 3
# clang 14 cannot emit the function-type check together with fuzzer coverage in coroutines.
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function \
	-fno-sanitize-recover=all
SANITIZE_DIR ?= build-sanitize
# Line tables are all a sanitizer's stack trace needs, and they keep this second build folder small.
SANITIZE_OPT := -O2 -g1 -DNDEBUG
SANITIZE_FLAGS := -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer

.PHONY: deps configure build run test bench layers clean format fuzz fuzz-build sanitize

deps:
	@missing=""; for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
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

# Every fuzz target for FUZZ_SECONDS each, FUZZ_PARALLEL at a time (tools/fuzz.sh).
fuzz: fuzz-build
	@./tools/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

fuzz-build:
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(FUZZ_PACKAGES)"
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DDG_BUILD_TESTS=OFF -DDG_BUILD_TOOLS=OFF -DDG_FUZZ=ON "-DCMAKE_C_FLAGS=$(FUZZ_FLAGS)" \
	  "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)

# The unit tests under the address and undefined-behaviour sanitizers (gcc); the end-to-end and picture
# tests are left out, and so is the include check (layers). Warnings are the normal build's business.
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDG_WERROR=OFF -DDG_BUILD_TOOLS=OFF \
	  "-DCMAKE_C_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" \
	  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$(SANITIZE_OPT)" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(SANITIZE_OPT)" >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS) --target dg_unit_tests
	@cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600 -E '^(e2e_|layers)'

# The folder-to-folder include listing, checked against src/layers.txt (also a test of `make test`).
layers: configure
	@cmake --build $(BUILD_DIR) --target layer_check -j $(JOBS)
	@$(BUILD_DIR)/tests/layers/layer_check src/layers.txt . $(BUILD_DIR)/subsystem-links.txt

format:
	@find src tests tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
