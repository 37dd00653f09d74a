#include "dispatch/MessageDispatcher.h"
