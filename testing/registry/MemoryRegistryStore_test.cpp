#include "testing/registry/MemoryRegistryStore.h"

#include <gtest/gtest.h>

#include <array>

namespace coil {
namespace {

class MemoryRegistryStoreTest : public testing::Test {
 protected:
  TMemoryRegistryStore store_;
};

TEST_F(MemoryRegistryStoreTest, QueryReportsSizeAndMoreDataLikeTheRegistry) {
  store_.PutValue(u"A\\B", u"Text", kRegSz, {'1', 0, '2', 0, 0, 0});
  TRegKey key;
  ASSERT_EQ(store_.OpenKey(kCurrentUserKey, u"a\\b", key), kErrorSuccess);
  TRegValueType type = kRegNone;
  std::uint32_t size = 0;
  EXPECT_EQ(store_.QueryValue(key, u"TEXT", type, nullptr, size), kErrorSuccess);
  EXPECT_EQ(type, kRegSz);
  EXPECT_EQ(size, 6u);

  std::array<std::uint8_t, 8> buffer{};
  buffer.fill(0xEE);
  size = 4;
  EXPECT_EQ(store_.QueryValue(key, u"Text", type, buffer.data(), size), kErrorMoreData);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(buffer[0], 0xEE) << "nothing copied when it does not fit";

  size = static_cast<std::uint32_t>(buffer.size());
  EXPECT_EQ(store_.QueryValue(key, u"Text", type, buffer.data(), size), kErrorSuccess);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(buffer[2], '2');
  EXPECT_EQ(buffer[6], 0xEE);

  EXPECT_EQ(store_.QueryValue(key, u"Other", type, nullptr, size), kErrorFileNotFound);
  EXPECT_EQ(store_.CloseKey(key), kErrorSuccess);
  EXPECT_EQ(store_.CloseKey(key), kErrorInvalidHandle);
}

TEST_F(MemoryRegistryStoreTest, CreateMakesThePathOpenDoesNot) {
  TRegKey key;
  EXPECT_EQ(store_.OpenKey(kCurrentUserKey, u"A\\B", key), kErrorFileNotFound);
  EXPECT_FALSE(store_.KeyExists(u"A"));
  ASSERT_EQ(store_.CreateKey(kCurrentUserKey, u"A\\B", key), kErrorSuccess);
  TRegKey child;
  ASSERT_EQ(store_.CreateKey(key, u"C", child), kErrorSuccess);
  EXPECT_EQ(store_.OpenKeyCount(), 2u);
  EXPECT_TRUE(store_.KeyExists(u"\\a\\B\\c"));
  EXPECT_EQ(store_.CreateKey(kCurrentUserKey, u"A\\\\B", key), kErrorInvalidParameter);
  EXPECT_EQ(store_.CloseKey(child), kErrorSuccess);
  EXPECT_EQ(store_.OpenKey(child, u"", key), kErrorInvalidHandle);
  EXPECT_EQ(store_.OpenKeyCount(), 1u);
}

TEST_F(MemoryRegistryStoreTest, SetKeepsTypeAndBytesAndTheFirstSpellingOfTheName) {
  TRegKey key;
  ASSERT_EQ(store_.CreateKey(kCurrentUserKey, u"K", key), kErrorSuccess);
  const std::array<std::uint8_t, 3> bytes{1, 2, 3};
  EXPECT_EQ(store_.SetValue(key, u"Value", 0x1234, bytes.data(), 3), kErrorSuccess);
  EXPECT_EQ(store_.SetValue(key, u"VALUE", kRegBinary, bytes.data(), 2), kErrorSuccess);
  EXPECT_EQ(store_.SetValue(key, u"empty", kRegSz, nullptr, 0), kErrorSuccess);
  EXPECT_EQ(store_.GetValue(u"k", u"value"), (TRegValue{kRegBinary, {1, 2}}));
  EXPECT_EQ(store_.GetValue(u"k", u"Empty"), (TRegValue{kRegSz, {}}));
  EXPECT_EQ(store_.ValueNames(u"K"), (std::vector<std::u16string>{u"empty", u"Value"}));
  store_.CloseKey(key);
}

TEST_F(MemoryRegistryStoreTest, FailsChosenCallsOnly) {
  store_.PutValue(u"K", u"A", kRegDword, {1, 0, 0, 0});
  store_.PutValue(u"K", u"B", kRegDword, {2, 0, 0, 0});
  store_.FailCalls(TRegOperation::QueryValue, u"b", kErrorInvalidParameter);
  store_.FailCalls(TRegOperation::Any, u"locked");
  TRegKey key;
  ASSERT_EQ(store_.OpenKey(kCurrentUserKey, u"K", key), kErrorSuccess);
  TRegValueType type;
  std::uint32_t size = 0;
  EXPECT_EQ(store_.QueryValue(key, u"A", type, nullptr, size), kErrorSuccess);
  EXPECT_EQ(store_.QueryValue(key, u"B", type, nullptr, size), kErrorInvalidParameter);
  EXPECT_EQ(store_.SetValue(key, u"B", kRegDword, nullptr, 0), kErrorSuccess);
  EXPECT_EQ(store_.SetValue(key, u"Locked", kRegDword, nullptr, 0), kErrorAccessDenied);
  EXPECT_EQ(store_.GetValue(u"K", u"Locked"), std::nullopt);
  TRegKey other;
  EXPECT_EQ(store_.CreateKey(key, u"LOCKED", other), kErrorAccessDenied);
  EXPECT_FALSE(store_.KeyExists(u"K\\Locked"));
  EXPECT_EQ(store_.OpenKeyCount(), 1u);
  store_.CloseKey(key);
}

}  // namespace
}  // namespace coil
