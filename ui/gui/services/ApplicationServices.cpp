/*
 * Defining the destructor out of line gives the vtable one home.
 */
#include "ui/gui/services/ApplicationServices.h"

ApplicationServices::~ApplicationServices() = default;
