/*
 * Replaces the function that launches a browser with one that stores its arguments, then checks
 * which addresses OpenURL passes on and which it refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace dg {
namespace {

TEST(ApplicationTest, OpensOnlyWebAddressesWithAnArgumentVector) {
    std::vector<std::vector<std::string>> calls;
    Application::SetOpener([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    LogCapture log;
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/game", true},
        {"HTTP://example.com", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://x.com/$(reboot)", true},  // passed as one argument, never to a shell
        {"-https://example.com", false},
        {"https://", false},
    };
    for (const auto& c : cases) {
        // Cleared per case, so the count below belongs to this address alone.
        calls.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        // A refused address must not reach the opener at all; the assert also guards calls[0]
        // below.
        ASSERT_EQ(calls.size(), c.opens ? 1u : 0u) << c.url;
        if (c.opens) {
            EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", c.url}));
        }
    }
    // The opener refers to the local calls vector, so it must be removed before the test returns.
    Application::SetOpener(nullptr);
}

}  // namespace
}  // namespace dg
