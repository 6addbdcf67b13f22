// The profile parameters through a host, their full names and the language table.
#include "LinkedHost.h"
#include "base/Utf16.h"
#include "hostlink/LanguageTable.h"
#include "hostlink/Profile.h"

#include <gtest/gtest.h>

namespace {

// The profile under test is the one the LinkedHost holds, so reads and writes go through the
// host's maps and are logged in host.calls.
class ProfileWithHost : public testing::Test {
protected:
    LinkedHost host;
    // A reference bound to host.profile; host is declared first, so it is built before the
    // reference and outlives it.
    const Profile& profile = host.profile;
};

struct NameCase {
    const char* name;
    const char* basePath;
    const char* section;
    const char* key;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class ProfileParameterNames : public testing::TestWithParam<NameCase> {};

TEST_P(ProfileParameterNames, JoinBasePathSectionAndKey) {
    // Building a name needs only the base path, so a default HostLink is enough.
    const HostLink noHost;
    const Profile profile(noHost, GetParam().basePath);
    // The name is the base path, a backslash only when that path is not empty, then the section,
    // '/' and the key: "" and "" with K give "/K".
    EXPECT_EQ(profile.ParameterName(GetParam().section, GetParam().key), GetParam().expected);
}

TEST(ProfileBasePath, SettingItRenamesTheParameters) {
    const HostLink noHost;
    // With no base path set, key K in the empty section is named "/K".
    Profile profile(noHost);
    EXPECT_EQ(profile.ParameterName("", "K"), "/K");
    // Setting the module's base path prefixes it and a backslash to every later name.
    profile.SetBasePath(kModuleProfileBasePath);
    EXPECT_EQ(profile.ParameterName("", "K"), "plugins\\quorvel\\/K");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileParameterNames,
                         testing::Values(NameCase{"WorkbenchKey", "plugins\\quorvel", "", "K", "plugins\\quorvel\\/K"},
                                         NameCase{"BeforeFirstMenuCommand", "", "", "K", "/K"},
                                         NameCase{"NamedSection", "plugins\\quorvel", "Docs", "Path",
                                                  "plugins\\quorvel\\Docs/Path"}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// The host is given the name in UTF-16, converted piece by piece; malformed bytes at the ends of the
// pieces must give the units the whole name would.
TEST(ProfileHostNames, AreTheFullNameInUtf16) {
    // Each case uses a fresh host and one SetString, so the host's map holds exactly one entry,
    // whose key must equal the whole joined name converted through UTF-16 and back in one piece.
    const struct {
        const char* basePath;
        const char* section;
        const char* key;
    } cases[] = {
        {"plugins\\quorvel", "", "Assay 12"},
        {"", "Docs", "Путь"},
        {"plugins\\\xD0", "\xE2\x82", "K\xFF"},  // sequences cut at every separator
        {"\xF0\x9D\x84\x9E", "\xC0\xAF", "\xF0\x9D"},
    };
    for (const auto& c : cases) {
        LinkedHost host;
        host.profile.SetBasePath(c.basePath);
        host.profile.SetString(c.section, c.key, "v");
        const std::string expected = FromUtf16(ToUtf16(host.profile.ParameterName(c.section, c.key)));
        ASSERT_EQ(host.strings.size(), 1u) << c.basePath;
        EXPECT_EQ(host.strings.begin()->first, expected) << c.basePath << " " << c.section << " " << c.key;
    }
}

// Values are put into the host's maps under their full names and read back through section and key
// alone.
TEST_F(ProfileWithHost, ReadsStoredValuesUnderTheFullName) {
    host.ints["plugins\\quorvel\\/ComboGrad_CurSel"] = 2;
    host.doubles["plugins\\quorvel\\/K"] = 0.1;
    host.strings["plugins\\quorvel\\/PublicDocuments_Quorvel"] = "/srv/Документы";
    EXPECT_EQ(profile.GetInt("", "ComboGrad_CurSel", 404), 2);
    EXPECT_EQ(profile.GetDouble("", "K", 1.0), 0.1);
    EXPECT_EQ(profile.GetString("", "PublicDocuments_Quorvel", "404"), "/srv/Документы");
    // The first host call checks that the GetInt command exists before any value is read.
    EXPECT_EQ(host.calls.front(), "Exists Profile/GetInt");
}

// An empty host gives back each default unchanged.
TEST_F(ProfileWithHost, MissingValuesGiveTheDefaults) {
    EXPECT_EQ(profile.GetInt("", "ComboGrad_CurSel", 404), 404);
    EXPECT_EQ(profile.GetDouble("", "Alpha", 0.0), 0.0);
    EXPECT_EQ(profile.GetString("", "PublicDocuments_Quorvel", "404"), "404");
}

// With served cleared, no command is served: getters return their defaults, SetInt and SetDouble
// return false, and host.calls holds only Exists queries.
TEST_F(ProfileWithHost, UnservedCommandsGiveDefaultsAndFalseWithoutBeingCalled) {
    host.served.clear();
    host.ints["plugins\\quorvel\\/WindowRect_btx"] = 900;
    EXPECT_EQ(profile.GetInt("", "WindowRect_btx", 0), 0);
    EXPECT_EQ(profile.GetString("", "Assay 1", "404"), "404");
    EXPECT_FALSE(profile.SetInt("", "WindowRect_btx", 5));
    EXPECT_FALSE(profile.SetDouble("", "K", 2.0));
    profile.SetString("", "Assay 1", "12/0");
    profile.DeleteParameter("", "WindowRect_btx");
    // Neither SetInt nor DeleteParameter reached the host: the stored 900 is still there and no
    // string was stored.
    EXPECT_EQ(host.ints["plugins\\quorvel\\/WindowRect_btx"], 900);
    EXPECT_TRUE(host.strings.empty());
    for (const std::string& call : host.calls) EXPECT_EQ(call.rfind("Exists ", 0), 0u) << call;
}

TEST_F(ProfileWithHost, SetValuesRoundTrip) {
    // Each setter reports success while its command is served.
    EXPECT_TRUE(profile.SetInt("", "ComboFormula_CurSel", 1));
    EXPECT_TRUE(profile.SetDouble("", "Alpha", 0.725));
    profile.SetString("", "Assay 1", "12/0");
    EXPECT_EQ(profile.GetInt("", "ComboFormula_CurSel", 404), 1);
    EXPECT_EQ(profile.GetDouble("", "Alpha", 0.0), 0.725);
    EXPECT_EQ(profile.GetString("", "Assay 1", "404"), "12/0");
    // After DeleteParameter the string reads as its default again.
    profile.DeleteParameter("", "Assay 1");
    EXPECT_EQ(profile.GetString("", "Assay 1", "404"), "404");
}

TEST_F(ProfileWithHost, StringsAreCutAt127Characters) {
    // A 300-character value comes back as 127 characters, what a 128-unit buffer holds with its
    // terminator.
    host.strings["plugins\\quorvel\\/Long"] = std::string(300, 'a');
    EXPECT_EQ(profile.GetString("", "Long", "404"), std::string(127, 'a'));
    // A host that fills all 128 units without a terminator still yields 127 characters.
    host.fillWholeStringBuffer = true;
    EXPECT_EQ(profile.GetString("", "Long", "404"), std::string(127, 'a'));
}

// Identifiers outside the table, here 0 and 0xFFFF, give nullopt.
TEST(LanguageTable, KnownAndUnknownIdentifiers) {
    EXPECT_EQ(LanguageAbbreviation(1033), "ENU");
    EXPECT_EQ(LanguageAbbreviation(1031), "DEU");
    EXPECT_EQ(LanguageAbbreviation(1036), "FRA");
    EXPECT_EQ(LanguageAbbreviation(1049), "RUS");
    EXPECT_EQ(LanguageAbbreviation(0), std::nullopt);
    EXPECT_EQ(LanguageAbbreviation(0xFFFF), std::nullopt);
}

TEST(LanguageTable, DecimalMarkOfTheLanguage) {
    const struct {
        uint16_t language;
        char mark;
    } cases[] = {
        {1049, ','}, {1033, '.'}, {2057, '.'},   {4105, '.'},  // Russian; English of the US, Britain, Canada
        {1031, ','}, {1036, ','}, {3084, ','},   {1058, ','},  // German, French, Canadian French, Ukrainian
        {2070, ','}, {3082, ','}, {1087, ','},   {1091, ','},  // Portuguese, Spanish, Kazakh, Uzbek
        {2052, '.'}, {1041, '.'}, {1042, '.'},   {1025, '.'},  // Chinese, Japanese, Korean, Arabic
        {2073, ','}, {0, '.'},    {0xFFFF, '.'},  // Russian of Moldova; unknown identifiers
    };
    // Unknown identifiers give '.' rather than failing, unlike LanguageAbbreviation, which gives
    // nullopt for them.
    for (const auto& c : cases) EXPECT_EQ(DecimalMark(c.language), c.mark) << c.language;
}

}  // namespace
