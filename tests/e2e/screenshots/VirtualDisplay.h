#pragma once

#include <sys/types.h>

#include <string>

namespace dg::test {

// A virtual display of this test process's own (an Xvfb server picked by the server itself, so parallel
// test processes never race for a display number). Nothing is started when a display is already set.
class VirtualDisplay {
  public:
    // Starts the server and sets DISPLAY; false (with the reason) when it cannot.
    bool Start(std::string& error);
    void Stop();
    ~VirtualDisplay() { Stop(); }

  private:
    pid_t server_ = -1;
};

}  // namespace dg::test
