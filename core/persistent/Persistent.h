#pragma once
// Everything a persistent class needs: the class base, the object streams, the
// registry with ReadObject and WritePointer, and the errors.

#include "core/persistent/Class.h"
#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
