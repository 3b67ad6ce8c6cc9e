// Test names of table cases: the letters and digits of each case's `name`.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace coil {

/// For INSTANTIATE_TEST_SUITE_P: the case's name without its spaces and punctuation.
template <typename TCase>
std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
  std::string name;
  for (const char ch : info.param.name) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  }
  return name;
}

}  // namespace coil
