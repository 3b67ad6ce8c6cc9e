// The shared registry cases against the real registry of the process, each test on a scratch key
// of its own below HKEY_CURRENT_USER that it deletes afterwards.
#include "registry/RegistryStore_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "registry/RegistryIniFileCases_test.h"

namespace coil {
namespace {

class Win32StoreEnv {
 public:
  Win32StoreEnv() {
    static int serial = 0;
    relative_ = u"Software\\CoilTests\\" + std::u16string(Digits(GetCurrentProcessId())) + u"-" +
                std::u16string(Digits(GetTickCount())) + u"-" + std::u16string(Digits(++serial));
  }
  ~Win32StoreEnv() {
    const std::wstring path(relative_.begin(), relative_.end());
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\CoilTests");  // only once it is empty
  }
  Win32StoreEnv(const Win32StoreEnv&) = delete;
  Win32StoreEnv& operator=(const Win32StoreEnv&) = delete;

  TRegistryStore& Store() { return Win32RegistryStore(); }
  std::u16string KeyPath() const { return u"\\" + relative_; }
  // The real registry keeps no count of a process's open keys that could be asked.
  void ExpectAllKeysClosed() const {}

 private:
  static std::u16string Digits(unsigned long value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
  }

  std::u16string relative_;
};

}  // namespace

namespace cases {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32Store, RegistryIniFileCases, Win32StoreEnv);
}  // namespace cases

namespace {

TEST(Win32RegistryStore, ScratchKeyIsDeletedAfterwards) {
  std::u16string path;
  {
    Win32StoreEnv env;
    path = env.KeyPath();
    TRegistryIniFile(env.Store(), path).WriteInteger(u"Section", u"Value", 1);
    EXPECT_TRUE(cases::KeyExists(env.Store(), path + u"\\Section"));
  }
  EXPECT_FALSE(cases::KeyExists(Win32RegistryStore(), path));
}

}  // namespace
}  // namespace coil
