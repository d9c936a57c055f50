#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "project/admin/AdmInfo.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(AdmInfo, Placeholder) { SUCCEED(); }
