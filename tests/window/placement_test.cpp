// The main window stands where it is wanted when its screen holds it whole there, and is moved
// onto that screen's free area when it does not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/window/form.h"

namespace fs = std::filesystem;

namespace {

TEST(PlaceOnScreen, StaysWhereWantedWhenWholeElseMovesTheLeastOntoTheScreen) {
    struct Case {
        const char* screen;
        QRect available;
        QPoint placed;
    };
    const QPoint wanted(556, 77);
    const QSize outer(484, 592);  // 480 x 588 inside a frame
    const std::vector<Case> cases = {
        {"1920x1080", {0, 0, 1920, 1080}, {556, 77}},
        {"1920x1080 with a 40 px task bar below", {0, 0, 1920, 1040}, {556, 77}},
        {"1024x768", {0, 0, 1024, 768}, {540, 77}},
        {"1024x768 with a 100 px panel on top", {0, 100, 1024, 668}, {540, 100}},
        {"1920x1080 at scale 1.5: 1280x720 logical", {0, 0, 1280, 720}, {556, 77}},
        {"1366x768 at scale 1.5: 910x512 logical", {0, 0, 910, 512}, {426, 0}},
        {"800x600", {0, 0, 800, 600}, {316, 8}},
        {"640x480, smaller than the window", {0, 0, 640, 480}, {156, 0}},
        {"400x300, smaller both ways", {0, 0, 400, 300}, {0, 0}},
        {"a screen right of the primary", {1920, 0, 1024, 768}, {1920, 77}},
        {"exactly the window's size at the wanted place", {556, 77, 484, 592}, {556, 77}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceOnScreen(wanted, outer, c.available), c.placed) << c.screen;
}

// The probe on Qt's offscreen platform, started with the screens given in its JSON form.
std::string ProbeOn(const std::string& screens) {
    char folder[] = "/tmp/quorvane-screens-XXXXXX";
    if (!mkdtemp(folder)) return "mkdtemp failed";
    const fs::path config = fs::path(folder) / "screens.json";
    std::ofstream(config) << R"({"screens": [)" << screens << "]}";
    const std::string command = "QT_QPA_PLATFORM=offscreen:configfile=" + config.string() + " " +
                                PLACEMENT_PROBE + " 2>/dev/null";
    std::string output;
    if (FILE* probe = popen(command.c_str(), "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, probe))
            output += line;
        if (pclose(probe) != 0) output += "(the probe failed)";
    }
    fs::remove_all(folder);
    return output;
}

std::string Screen(const char* name, int x, int y, int width, int height, double dpr = 1) {
    return std::string(R"({"name": ")") + name + R"(", "x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + R"(, "width": )" + std::to_string(width) + R"(, "height": )" +
           std::to_string(height) + R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": )" +
           std::to_string(dpr) + "}";
}

TEST(WindowPlacement, TheShownWindowIsWholeOnItsScreen) {
    struct Case {
        const char* what;
        std::string screens;
        std::string frame;  // "x y width height"; the offscreen frame is 2 px wide
    };
    const std::vector<Case> cases = {
        {"1920x1080", Screen("A", 0, 0, 1920, 1080), "556 77 484 592\n"},
        {"1024x768", Screen("A", 0, 0, 1024, 768), "540 77 484 592\n"},
        {"800x600", Screen("A", 0, 0, 800, 600), "316 8 484 592\n"},
        {"1920x1080 at scale 1.5", Screen("A", 0, 0, 1280, 720, 1.5), "556 77 484 592\n"},
        // On the screen it falls on, never spread over two.
        {"1024x768 beside another",
         Screen("A", 0, 0, 1024, 768) + "," + Screen("B", 1024, 0, 1920, 1080), "540 77 484 592\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProbeOn(c.screens), c.frame) << c.what;
}

}  // namespace
