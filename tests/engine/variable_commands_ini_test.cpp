// getini and the INI entry reader behind it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ini_reader.h"
#include "tests/engine/variable_commands_test_support.h"

namespace tarv {
namespace {

// Checks how values are looked up in INI text, first by calling ReadIniValue on strings, then by
// running the getini command on files of a title. The table tests share this one text; its
// repeated key, repeated section, odd quotes and stray lines each serve a row. A failed lookup
// gives an empty string, the same as an empty value, so the rows cannot tell the two apart. Later
// tests bring their own text for length, two-byte names and a byte order mark.
constexpr const char* kIni =
    "; settings\r\n"
    "top=outside any section\r\n"
    "[Window]\r\n"
    "  Width = 640 \r\n"
    "Title=\"  spaced  \"\r\n"
    "quote='single'\r\n"
    "half=\"open\r\n"
    "empty=\r\n"
    "novalue\r\n"
    "Width=800\r\n"
    "[ sound ]\r\n"
    "volume=70\r\n"
    "[window]\r\n"
    "height=480\r\n";

struct IniCase {
  const char* name;
  const char* section;
  const char* key;
  const char* value;
};

class IniValues : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniValues, FollowTheProfileRules) {
  const IniCase& c = GetParam();
  EXPECT_EQ(ReadIniValue(kIni, c.section, c.key), c.value);
}

// The first match settles a lookup: Width is 640, not the later 800, and height is not found
// because it stands under a second [window], which is not merged with the first.
const IniCase kIniCases[] = {
    {"TrimsNamesAndValues", "Window", "Width", "640"},
    {"IgnoresCase", "WINDOW", "width", "640"},
    {"FirstKeyWins", "window", "WIDTH", "640"},
    {"DropsOnePairOfQuotes", "Window", "title", "  spaced  "},
    {"DropsSingleQuotes", "Window", "quote", "single"},
    {"KeepsAnUnpairedQuote", "Window", "half", "\"open"},
    {"EmptyValue", "Window", "empty", ""},
    {"KeyWithoutEquals", "Window", "novalue", ""},
    {"SectionNameTrimmed", "Sound", "volume", "70"},
    {"OnlyTheFirstSectionOfAName", "Window", "height", ""},
    {"KeysBeforeAnySectionBelongToNone", "Window", "top", ""},
    {"CommentIsNoKey", "Window", "; settings", ""},
    {"MissingSection", "Other", "Width", ""},
    {"MissingKey", "Window", "Depth", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniValues, ::testing::ValuesIn(kIniCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniReader, CutsValuesAt255BytesOnACharacterBoundary) {
  std::string long_value(300, 'x');
  EXPECT_EQ(ReadIniValue("[a]\nk=" + long_value + "\n", "a", "k"), std::string(255, 'x'));
  // 254 one-byte characters, then a two-byte one that would end at byte 256.
  std::string mixed = std::string(254, 'y') + "\x82\xA0" + "z";
  // Taking 255 bytes would keep half of the two-byte character, so the value ends before it at
  // 254.
  EXPECT_EQ(ReadIniValue("[a]\nk=" + mixed, "a", "k"), std::string(254, 'y'));
}

TEST(IniReader, TwoByteNamesMatchExactly) {
  // "ソ" (0x83 0x5C) and "ア" (0x83 0x41): second bytes that look like ASCII
  // must not be folded or taken for separators.
  std::string ini = "[\x83\x41]\nkey=lower\n[\x83\x5C]\nkey=\x83\x5D=x\n";
  EXPECT_EQ(ReadIniValue(ini, "\x83\x61", "key"), "");
  EXPECT_EQ(ReadIniValue(ini, "\x83\x41", "key"), "lower");
  EXPECT_EQ(ReadIniValue(ini, "\x83\x5C", "key"), "\x83\x5D=x");
}

TEST(IniReader, SkipsAByteOrderMark) {
  EXPECT_EQ(ReadIniValue("\xEF\xBB\xBF[a]\nk=v\n", "a", "k"), "v");
}

}  // namespace

namespace testing {
namespace {

TEST(Getini, ReadsTheTitlesIniFile) {
  TestTitle title;
  title.WriteSjis("Config.INI", "[画面]\nタイトル=夜明け\n[sound]\nvolume=70\n");
  title.WriteSjis("sub/other.ini", "[a]\nb=c\n");
  // The script writes "config.ini" for a file named Config.INI and uses a backslash for the
  // folder, and both are found. $3 is filled beforehand to show that a missing file empties the
  // variable and lets the run go on.
  title.Script(StoryScript("",
                           "getini $0,\"config.ini\",\"画面\",\"タイトル\"\n=$0\n"
                           "getini $[1],\"config.ini\",\"SOUND\",\"Volume\"\n=$1\n"
                           "getini $2,\"sub\\other.ini\",\"a\",\"b\"\n=$2\n"
                           "mov $3,\"x\"\ngetini $3,\"missing.ini\",\"a\",\"b\"\n=$3\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"=夜明け", "=70", "=c", "="}));
}

}  // namespace
}  // namespace testing
}  // namespace tarv
