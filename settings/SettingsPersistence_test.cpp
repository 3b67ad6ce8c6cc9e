#include "settings/SettingsPersistence.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "registry/RegistryIniFile.h"
#include "testing/SettingsFixture.h"
#include "testing/SettingsKey.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "testing/registry/RegistryTesting.h"

namespace coil {
namespace {

using namespace testing_registry;

// Every parameter different from its default and from the others.
const TCoilSettings kOther{.TotalCoils = 9,
                           .WidthTop = 100,
                           .WidthBottom = 3,
                           .ZPosTop = 50,
                           .ZPosBottom = 200,
                           .DiameterTop = 1,
                           .DiameterBottom = 255,
                           .Clockwize = -1,
                           .Shape = -1,
                           .ShapeRotated = true,
                           .ShapeCrystallized = true};

bool SameMember(const TCoilParameter& setting, const TCoilSettings& a, const TCoilSettings& b) {
  return std::visit([&](auto member) { return a.*member == b.*member; }, setting.member);
}

// Puts `settings` into `store` the way a save writes them.
void PutAll(TMemoryRegistryStore& store, const TCoilSettings& settings) {
  for (const TCoilParameter& setting : kCoilParameters) {
    std::visit(
        [&](auto member) {
          if constexpr (std::is_same_v<decltype(member), bool TCoilSettings::*>) {
            store.PutValue(kTestSettingsKey, setting.storedName, kRegSz,
                           Sz(settings.*member ? u"1" : u"0"));
          } else {
            store.PutValue(kTestSettingsKey, setting.storedName, kRegDword,
                           Dword(settings.*member));
          }
        },
        setting.member);
  }
}

class SettingsPersistence : public SettingsFixture {
 protected:
  std::optional<TRegValue> Stored(std::u16string_view name) const {
    return store_.GetValue(kTestSettingsKey, name);
  }

  TMemoryRegistryStore store_;
};

TEST_F(SettingsPersistence, TheElevenValuesInOrderWithTheirKinds) {
  const std::vector<std::u16string_view> names{
      u"TotalCoils",   u"Width Top",     u"Width Bottom",      u"Z-Pos Top",
      u"Z-Pos Bottom", u"Diameter Top",  u"Diameter Bottom",   u"Clockwize",
      u"Shape",        u"Shape Rotated", u"Shape Crystallized"};
  ASSERT_EQ(kCoilParameters.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(kCoilParameters[i].storedName, names[i]) << i;
    EXPECT_EQ(kCoilParameters[i].member.index(), i < 9 ? 0u : 1u) << i;
  }
  EXPECT_EQ(kSettingsKeyPath, u"\\" COIL_TEST_PARENT_KEY);
  EXPECT_EQ(kSettingsSection, u"Coil Plugin");
}

TEST_F(SettingsPersistence, LoadFromNothingCreatesOnlyTheKeyPathAndKeepsEveryParameter) {
  CoilSettings = kOther;
  RegLoadSettings(store_);
  EXPECT_EQ(CoilSettings, kOther);
  EXPECT_TRUE(store_.KeyExists(kTestParentKey));
  EXPECT_FALSE(store_.KeyExists(kTestSettingsKey));
  EXPECT_EQ(store_.OpenKeyCount(), 0u);
}

TEST_F(SettingsPersistence, SaveOfTheDefaultsWritesNineDwordsAndTwoTexts) {
  RegSaveSettings(store_);
  EXPECT_EQ(store_.ValueNames(kTestSettingsKey).size(), 11u);
  const std::uint32_t integers[] = {4, 20, 20, 0, 255, 214, 214, 1, 0};
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(Stored(kCoilParameters[i].storedName), (TRegValue{kRegDword, Dword(integers[i])}))
        << i;
  }
  EXPECT_EQ(Stored(u"Shape Rotated"), (TRegValue{kRegSz, {'0', 0, 0, 0}}));
  EXPECT_EQ(Stored(u"Shape Crystallized"), (TRegValue{kRegSz, {'0', 0, 0, 0}}));
  EXPECT_EQ(store_.OpenKeyCount(), 0u);
}

TEST_F(SettingsPersistence, SaveThenLoadGivesEveryParameterBack) {
  CoilSettings = kOther;
  RegSaveSettings(store_);
  EXPECT_EQ(Stored(u"Clockwize"), (TRegValue{kRegDword, {0xFF, 0xFF, 0xFF, 0xFF}}));
  EXPECT_EQ(Stored(u"Shape Rotated"), (TRegValue{kRegSz, {'1', 0, 0, 0}}));
  CoilSettings = TCoilSettings{};
  RegLoadSettings(store_);
  EXPECT_EQ(CoilSettings, kOther);
  EXPECT_EQ(store_.OpenKeyCount(), 0u);
}

TEST_F(SettingsPersistence, IntegerStoredAsTextLoadsAndStaysText) {
  store_.PutValue(kTestSettingsKey, u"TotalCoils", kRegSz, Sz(u"12"));
  RegLoadSettings(store_);
  EXPECT_EQ(CoilSettings.TotalCoils, 12);
  CoilSettings.TotalCoils = -7;
  RegSaveSettings(store_);
  EXPECT_EQ(Stored(u"TotalCoils"), (TRegValue{kRegSz, Sz(u"-7")}));
  EXPECT_EQ(Stored(u"Width Top"), (TRegValue{kRegDword, Dword(20)}));

  store_.PutValue(kTestSettingsKey, u"TotalCoils", kRegSz, Sz(u"abc"));
  CoilSettings.TotalCoils = 5;
  RegLoadSettings(store_);
  EXPECT_EQ(CoilSettings.TotalCoils, 5);
}

TEST_F(SettingsPersistence, FlagsReadFromTextOrIntegerAndAreSavedAsText) {
  struct Case {
    TRegValue stored;
    bool before, loaded;
  };
  const Case cases[] = {
      {{kRegSz, Sz(u"1")}, false, true},    {{kRegDword, Dword(5)}, false, true},
      {{kRegSz, Sz(u"0")}, true, false},    {{kRegDword, Dword(0)}, true, false},
      {{kRegSz, Sz(u"yes")}, false, false}, {{kRegSz, Sz(u"yes")}, true, true},
      {{kRegSz, Sz(u"-$1")}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stored.data) + " before " + std::to_string(c.before));
    store_.PutValue(kTestSettingsKey, u"Shape Rotated", c.stored.type, c.stored.data);
    CoilSettings.ShapeRotated = c.before;
    RegLoadSettings(store_);
    EXPECT_EQ(CoilSettings.ShapeRotated, c.loaded);
    RegSaveSettings(store_);
    EXPECT_EQ(Stored(u"Shape Rotated"), (TRegValue{kRegSz, Sz(c.loaded ? u"1" : u"0")}));
  }
}

TEST_F(SettingsPersistence, WrongTypeEndsTheLoadAfterTheValuesBeforeIt) {
  PutAll(store_, kOther);
  store_.PutValue(kTestSettingsKey, u"Width Top", kRegBinary, Dword(100));
  EXPECT_EQ(ErrorOf([&] { RegLoadSettings(store_); }), "Invalid data type for 'Width Top'");
  TCoilSettings expected{};
  expected.TotalCoils = kOther.TotalCoils;
  EXPECT_EQ(CoilSettings, expected);
  EXPECT_EQ(store_.OpenKeyCount(), 0u);
}

// A value that cannot be read ends the load: the parameters before it hold what was stored,
// it and the ones after it keep what they held.
TEST_F(SettingsPersistence, FailedReadEndsTheLoadAtThatValue) {
  for (std::size_t failing = 0; failing < kCoilParameters.size(); ++failing) {
    const std::u16string_view name = kCoilParameters[failing].storedName;
    SCOPED_TRACE(Narrow(name));
    TMemoryRegistryStore store;
    PutAll(store, kOther);
    store.FailCalls(TRegOperation::QueryValue, name);
    CoilSettings = TCoilSettings{};
    EXPECT_EQ(ErrorOf([&] { RegLoadSettings(store); }),
              "Failed to get data for '" + Narrow(name) + "'");
    for (std::size_t i = 0; i < kCoilParameters.size(); ++i) {
      EXPECT_TRUE(
          SameMember(kCoilParameters[i], CoilSettings, i < failing ? kOther : TCoilSettings{}))
          << Narrow(kCoilParameters[i].storedName);
    }
    EXPECT_EQ(store.OpenKeyCount(), 0u);
  }
}

// A value that cannot be written ends the save: the values before it are written, it and the
// ones after it are not.
TEST_F(SettingsPersistence, FailedWriteEndsTheSaveAtThatValue) {
  for (std::size_t failing = 0; failing < kCoilParameters.size(); ++failing) {
    const std::u16string_view name = kCoilParameters[failing].storedName;
    SCOPED_TRACE(Narrow(name));
    TMemoryRegistryStore store;
    store.FailCalls(TRegOperation::SetValue, name);
    CoilSettings = kOther;
    EXPECT_EQ(ErrorOf([&] { RegSaveSettings(store); }),
              "Failed to set data for '" + Narrow(name) + "'");
    EXPECT_EQ(store.ValueNames(kTestSettingsKey).size(), failing);
    for (std::size_t i = 0; i < kCoilParameters.size(); ++i) {
      EXPECT_EQ(store.GetValue(kTestSettingsKey, kCoilParameters[i].storedName).has_value(),
                i < failing)
          << Narrow(kCoilParameters[i].storedName);
    }
    EXPECT_EQ(store.OpenKeyCount(), 0u);
  }
}

TEST_F(SettingsPersistence, SectionThatCannotBeCreatedFailsTheSave) {
  store_.FailCalls(TRegOperation::CreateKey, u"Coil Plugin");
  EXPECT_EQ(ErrorOf([&] { RegSaveSettings(store_); }), "Failed to create key Coil Plugin");
  EXPECT_FALSE(store_.KeyExists(kTestSettingsKey));
  EXPECT_EQ(store_.OpenKeyCount(), 0u);
}

TEST_F(SettingsPersistence, KeyPathThatCannotBeOpenedLoadsNothingAndFailsTheSave) {
  PutAll(store_, kOther);
  store_.FailCalls(TRegOperation::CreateKey, kTestParentKey);
  RegLoadSettings(store_);
  EXPECT_EQ(CoilSettings, TCoilSettings{});
  EXPECT_EQ(ErrorOf([&] { RegSaveSettings(store_); }), "Failed to create key Coil Plugin");
  EXPECT_EQ(Stored(u"TotalCoils"), (TRegValue{kRegDword, Dword(kOther.TotalCoils)}));
  EXPECT_EQ(store_.OpenKeyCount(), 0u);
}

}  // namespace
}  // namespace coil
