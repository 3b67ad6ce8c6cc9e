#include "registry/RegistryIniFile.h"

#include <gtest/gtest.h>

#include "registry/MemoryRegistryStore.h"
#include "registry/RegistryIniFileCases_test.h"
#include "registry/RegistryTesting.h"

namespace coil {
namespace {

struct MemoryStoreEnv {
  TRegistryStore& Store() { return store; }
  std::u16string KeyPath() const { return u"\\Software\\CoilTests\\Cases"; }
  void ExpectAllKeysClosed() const { EXPECT_EQ(store.OpenKeyCount(), 0u); }

  TMemoryRegistryStore store;
};

}  // namespace

namespace cases {
INSTANTIATE_TYPED_TEST_SUITE_P(MemoryStore, RegistryIniFileCases, MemoryStoreEnv);
}  // namespace cases

namespace {

using testing_registry::ErrorOf;
using testing_registry::ErrorTextOf;

constexpr std::u16string_view kPath = u"\\Software\\CoilTests";
constexpr std::u16string_view kSectionPath = u"Software\\CoilTests\\Section";

class RegistryIniFileFaults : public testing::Test {
 protected:
  void SetUp() override { store_.PutValue(kSectionPath, u"Stored", kRegDword, {9, 0, 0, 0}); }
  TMemoryRegistryStore store_;
};

TEST_F(RegistryIniFileFaults, EveryFailedCallIsAnErrorAndReleasesEveryKey) {
  struct Fault {
    TRegOperation operation;
    std::u16string name;
    std::string readError, writeIntegerError, writeBoolError;
  };
  const Fault faults[] = {
      {TRegOperation::QueryValue, u"Stored", "Failed to get data for 'Stored'",
       "Failed to set data for 'Stored'", "no error"},
      {TRegOperation::SetValue, u"Stored", "no error", "Failed to set data for 'Stored'",
       "Failed to set data for 'Stored'"},
      {TRegOperation::CreateKey, u"Section", "no error", "Failed to create key Section",
       "Failed to create key Section"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.readError + " / " + fault.writeIntegerError);
    TMemoryRegistryStore store;
    store.PutValue(kSectionPath, u"Stored", kRegDword, {9, 0, 0, 0});
    store.FailCalls(fault.operation, fault.name);
    {
      TRegistryIniFile ini(store, kPath);
      EXPECT_EQ(ErrorOf([&] { ini.ReadInteger(u"Section", u"Stored", 0); }), fault.readError);
      EXPECT_EQ(ErrorOf([&] { ini.WriteInteger(u"Section", u"Stored", 1); }),
                fault.writeIntegerError);
      EXPECT_EQ(ErrorOf([&] { ini.WriteBool(u"Section", u"Stored", true); }), fault.writeBoolError);
      EXPECT_EQ(store.OpenKeyCount(), 1u) << "only the key path stays open";
    }
    EXPECT_EQ(store.OpenKeyCount(), 0u);
  }
}

TEST_F(RegistryIniFileFaults, SectionThatCannotBeOpenedReadsAsMissing) {
  store_.FailCalls(TRegOperation::OpenKey, u"Section");
  const TRegistryIniFile ini(store_, kPath);
  EXPECT_EQ(ini.ReadInteger(u"Section", u"Stored", 77), 77);
  EXPECT_TRUE(ini.ReadBool(u"Section", u"Stored", true));
}

// When the key path cannot be opened, nothing can be read from it and a write cannot be
// carried out: reads give their defaults and writes fail instead of being lost silently.
TEST_F(RegistryIniFileFaults, KeyPathThatCannotBeOpenedGivesDefaultsAndFailsWrites) {
  store_.FailCalls(TRegOperation::CreateKey, u"Software\\CoilTests");
  {
    TRegistryIniFile ini(store_, kPath);
    EXPECT_EQ(store_.OpenKeyCount(), 0u);
    EXPECT_EQ(ini.ReadInteger(u"Section", u"Stored", 77), 77);
    EXPECT_FALSE(ini.ReadBool(u"Section", u"Stored", false));
    EXPECT_EQ(ErrorOf([&] { ini.WriteInteger(u"Section", u"Stored", 1); }),
              "Failed to create key Section");
    EXPECT_EQ(ErrorOf([&] { ini.WriteBool(u"Section", u"Flag", true); }),
              "Failed to create key Section");
  }
  EXPECT_EQ(store_.GetValue(kSectionPath, u"Stored"), (TRegValue{kRegDword, {9, 0, 0, 0}}));
  EXPECT_EQ(store_.GetValue(kSectionPath, u"Flag"), std::nullopt);
  EXPECT_EQ(store_.OpenKeyCount(), 0u);
}

TEST_F(RegistryIniFileFaults, KeyPathIsBelowTheHiveWithOrWithoutLeadingBackslash) {
  EXPECT_EQ(TRegistryIniFile(store_, u"Software\\CoilTests").ReadInteger(u"Section", u"Stored", 0),
            9);
  EXPECT_EQ(TRegistryIniFile(store_, kPath).ReadInteger(u"section", u"STORED", 0), 9);
  EXPECT_EQ(store_.OpenKeyCount(), 0u);
}

// A name goes into the error text unit for unit, lone surrogates included: the text is UTF-16
// from the registry to the host.
TEST_F(RegistryIniFileFaults, ErrorTextsCarryNamesUnitForUnit) {
  const std::u16string name = u"Gr\u00F6\u00DFe \u6570 \U0001F600 \xD800 \xDC00";
  store_.PutValue(kSectionPath, name, kRegBinary, {});
  TRegistryIniFile ini(store_, kPath);
  EXPECT_EQ(ErrorTextOf([&] { ini.ReadInteger(u"Section", name, 0); }),
            u"Invalid data type for '" + name + u"'");
  store_.FailCalls(TRegOperation::SetValue, name);
  EXPECT_EQ(ErrorTextOf([&] { ini.WriteInteger(u"Section", name, 1); }),
            u"Failed to set data for '" + name + u"'");
}

}  // namespace
}  // namespace coil
