/*
 * Runs the platform's application main inside a release pool, draining the pool before returning
 * the result.
 */
#include "app/main.h"

#include "platform/Foundation/NSAutoreleasePool.h"
#include "platform/UIKit/UIApplicationMain.h"

#include <optional>
#include <string>

namespace app {

int main(int argc, char* argv[])
{
    NSAutoreleasePool pool;
    int const result = UIApplicationMain(argc, argv, std::nullopt, std::string("AppDelegate"));
    pool.drain();
    return result;
}

} // namespace app
