#include "shell/MainViewController.h"

#include "platform/Foundation/NSNotification.h"

void MainViewController::addNotification() {}
void MainViewController::removeNotification() {}
void MainViewController::initAd() {}
void MainViewController::statusDidChange(NSNotification const&) {}
std::string MainViewController::titleByStatusCode(std::int32_t) { return {}; }
void MainViewController::requestAd(std::string const&) {}
std::string MainViewController::getSlotKey() const { return {}; }
std::string MainViewController::getSlotKeyTest() const { return {}; }
void MainViewController::showAd() {}
void MainViewController::showAdTest() {}
void MainViewController::closeAd() {}
