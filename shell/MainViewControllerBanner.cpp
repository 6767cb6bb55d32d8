#include "shell/MainViewController.h"

void MainViewController::requestAdBanner(std::string const&) {}
void MainViewController::showBanner() {}
void MainViewController::showBannerTest() {}
void MainViewController::hideBanner() {}
