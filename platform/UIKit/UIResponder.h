#pragma once

#include "platform/Foundation/NSObject.h"

// The base of objects that take part in the platform's event handling: the
// application, its delegate, views and view controllers. It adds nothing here
// beyond NSObject; it exists so that classes derive from what they derive from
// on the real platform. Main thread only.
class UIResponder : public NSObject { };
