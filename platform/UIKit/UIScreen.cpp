/*
 * Holds one screen per process, made with its default bounds and scale on first use.
 */
#include "platform/UIKit/UIScreen.h"

#include "platform/process/Process.h"

namespace {
struct MainScreen {
    std::shared_ptr<UIScreen> screen = std::make_shared<UIScreen>();
};
}

std::shared_ptr<UIScreen> UIScreen::mainScreen()
{
    return Process::current().global<MainScreen>().screen;
}
