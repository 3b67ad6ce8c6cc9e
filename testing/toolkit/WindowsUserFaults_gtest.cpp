// Linked into the Windows test programs: every fault that a TWindowsUser reports fails the test
// that is running.
#include <gtest/gtest.h>

#include <string>

#include "testing/toolkit/WindowsUser_win32.h"

namespace {

void FailTheTest(const std::string& what) {
  ADD_FAILURE() << what;
}

const bool installed = (coil::SetUserFaultReport(&FailTheTest), true);

}  // namespace
