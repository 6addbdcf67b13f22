// The display-free workbench logic: calibration points, their flags, and the channel list with its
// method check.
#include "base/MessageSink.h"
#include "workbench/CalibrationPoints.h"
#include "workbench/ChannelList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the calibration-point and channel-list functions on plain assay data, with no window
// involved. Small builders make table items and assays, and the tests hand them to
// CalibrationPointKeys, RebuildPointFlags and TakePositionalFlags. As the expected values show,
// their keys are assay id, channel and table row. RebuildChannels works on a WorkbenchState and
// reports to a RecordingMessageSink: its queued answers stand for the user's replies to a
// question, and its recorded texts show what the user was told.
TableItem Item(double time, double molarMass, const std::string& name = "PS") {
    TableItem item;
    item.name = name;
    item.time = time;
    item.molarMass = molarMass;
    return item;
}

// Gives the assay that many default channels and marks it included unless told otherwise; the
// channel-list tests use only the channel count and the mark.
Assay MakeAssay(int32_t id, const std::string& method, int channels, int32_t included = 1) {
    Assay assay;
    assay.id = id;
    assay.method = method;
    assay.included = included;
    assay.channels.resize(channels);
    return assay;
}

// Collects the included marks in list order, so one comparison checks which assays a rebuild kept
// in and which it took out.
std::vector<int32_t> Included(const WorkbenchState& state) {
    std::vector<int32_t> marks;
    for (const Assay& assay : state.Assays) marks.push_back(assay.included);
    return marks;
}

TEST(PointFlags, OnePerNamedItemWithPositiveTimeAndMolarMass) {
    std::vector<Assay> assays = {MakeAssay(1, "m", 1), MakeAssay(2, "m", 1), MakeAssay(3, "m", 0)};
    assays[0].channels[0].table = {Item(5, 1), Item(0, 1), Item(4, 1, "")};
    assays[1].channels[0].table = {Item(6, 0), Item(7, 2)};
    // Of assay 1's items only the first counts, as {1, 0, 0}: the second has time 0 and the third
    // has no name. Assay 2's first item has molar mass 0, so its second gives {2, 0, 1}, keeping
    // its table row. Assay 3 has no channel at all.
    EXPECT_EQ(CalibrationPointKeys(assays, 0), (std::vector<PointKey>{{1, 0, 0}, {2, 0, 1}}));
    EXPECT_EQ(RebuildPointFlags(assays, 0), (std::vector<int32_t>{1, 1}));
    // Channel 1 exists in no assay and -1 names no channel, so both give no flags rather than an
    // error.
    EXPECT_TRUE(RebuildPointFlags(assays, 1).empty());
    EXPECT_TRUE(RebuildPointFlags(assays, -1).empty());
}

TEST(PointFlags, ExcludedAssaysAndNaNDoNotCount) {
    std::vector<Assay> assays = {MakeAssay(1, "m", 1, 0), MakeAssay(2, "m", 1)};
    assays[0].channels[0].table = {Item(5, 1)};
    // Assay 1 is excluded, so its good item is ignored. In assay 2 a NaN time or a NaN molar mass
    // drops the point, which leaves only Item(3, 4) and one flag.
    assays[1].channels[0].table = {Item(std::nan(""), 1), Item(2, std::nan("")), Item(3, 4)};
    EXPECT_EQ(RebuildPointFlags(assays, 0), (std::vector<int32_t>{1}));
}

// A point's flag is found by the point, not by its place: the same key is left out wherever it now
// stands, and flags given by place reach only the points they are given for.
TEST(PointFlags, FollowThePointNotItsPlace) {
    std::vector<Assay> assays = {MakeAssay(1, "m", 1), MakeAssay(2, "m", 1)};
    assays[0].channels[0].table = {Item(5, 1), Item(6, 1)};
    assays[1].channels[0].table = {Item(7, 1)};
    // Key {2, 0, 0} is assay 2's only point; listed as unused, it is flagged 0 after assay 1's two
    // points, which are flagged 1.
    const std::set<PointKey> unused = {{2, 0, 0}};
    EXPECT_EQ(RebuildPointFlags(assays, 0, unused), (std::vector<int32_t>{1, 1, 0}));
    // With assay 1 excluded its two points vanish, yet the unused key still finds assay 2's point,
    // which now stands first in the list.
    assays[0].included = 0;
    EXPECT_EQ(RebuildPointFlags(assays, 0, unused), (std::vector<int32_t>{0}));

    std::set<PointKey> taken = {{1, 0, 0}};
    // Flags {1, 0} pair with the first two keys. {1, 0, 0}, given 1, leaves the set, and {1, 0,
    // 1}, given 0, joins it. {2, 0, 0} has no flag and is left as it was, here absent.
    TakePositionalFlags({1, 0}, {{1, 0, 0}, {1, 0, 1}, {2, 0, 0}}, taken);
    EXPECT_EQ(taken, (std::set<PointKey>{{1, 0, 1}}));
}

// A fresh state and message sink for every test, so recorded texts and queued answers never carry
// over from one test to the next.
class ChannelListTest : public testing::Test {
protected:
    WorkbenchState state;
    RecordingMessageSink messages;
};

TEST_F(ChannelListTest, NoIncludedAssayGivesNoEntries) {
    state.Assays = {MakeAssay(1, "m", 2, 0)};
    // A channel index beyond any entry; with no included assay it must come back as 0.
    state.ChannelIndex = 3;
    const ChannelListResult result = RebuildChannels(state, -1, messages);
    EXPECT_TRUE(result.rebuilt);
    EXPECT_EQ(result.entries, 0);
    EXPECT_EQ(state.ChannelIndex, 0);
}

TEST_F(ChannelListTest, EntriesCoverTheLargestChannelCount) {
    // The entries number the largest channel count among the included assays: 2 and 4 give 4, and
    // the excluded assay's 9 is ignored.
    state.Assays = {MakeAssay(1, "m", 2), MakeAssay(2, "m", 4), MakeAssay(3, "m", 9, 0)};
    EXPECT_EQ(RebuildChannels(state, -1, messages).entries, 4);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(ChannelListTest, EntriesFollowTheChangedRow) {
    state.Assays = {MakeAssay(1, "m", 4), MakeAssay(2, "m", 2)};
    // With row 1 given as the changed one, the count follows that assay's 2 channels instead of
    // assay 1's 4.
    EXPECT_EQ(RebuildChannels(state, 1, messages).entries, 2);
}

// After loading nobody is asked: the first included assay's method rules, and each assay measured with
// another is left out and named; the others keep their marks and offer their channels.
TEST_F(ChannelListTest, MixedMethodsAfterLoadingLeaveOutTheOthersByName) {
    // The method texts differ only in case, yet "gpc-1" counts as a different method from "GPC-1".
    // Each message names the sample, so assays 2 and 4 each get one.
    state.Assays = {MakeAssay(1, "GPC-1", 1), MakeAssay(2, "gpc-1", 3), MakeAssay(3, "GPC-1", 5),
                    MakeAssay(4, "SEC", 7)};
    state.Assays[1].sample = "Образец 2";
    state.Assays[3].sample = "Образец 4";
    const ChannelListResult result = RebuildChannels(state, -1, messages);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{MessageText({MessageId::OtherMethodLeftOut, "Образец 2"}),
                                                        MessageText({MessageId::OtherMethodLeftOut, "Образец 4"})}));
    EXPECT_EQ(Included(state), (std::vector<int32_t>{1, 0, 1, 0}));
    // The entries come from assays 1 and 3, which stayed in: the larger of their 1 and 5 channels,
    // so 5.
    EXPECT_EQ(result.entries, 5);
}

// One reply to the method question: the queued answer, the marks expected after it, and whether
// the list is rebuilt.
struct AnswerCase {
    const char* name;
    MessageSink::Answer answer;
    std::vector<int32_t> included;
    bool rebuilt;
};

// Lets gtest print a failing parameter by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.name; }

class MethodQuestion : public ChannelListTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(MethodQuestion, IncludingAnotherMethodAsks) {
    state.Assays = {MakeAssay(1, "A", 2), MakeAssay(2, "B", 3)};
    state.ChannelIndex = 1;
    // The answer is queued before the call and taken when row 1's method "B" differs from "A", the
    // method of the first included assay.
    messages.answers.push_back(GetParam().answer);
    const ChannelListResult result = RebuildChannels(state, 1, messages);
    ASSERT_EQ(messages.texts, std::vector<std::string>{"Выбран другой метод, хотите переключиться на него?"});
    EXPECT_EQ(messages.captions[0], "Подтверждение изменения метода");
    EXPECT_EQ(Included(state), GetParam().included);
    EXPECT_EQ(result.rebuilt, GetParam().rebuilt);
    // Ok rebuilds the list and puts the channel index back to 0; Cancel leaves the earlier index 1
    // untouched.
    EXPECT_EQ(state.ChannelIndex, GetParam().rebuilt ? 0 : 1);
}

// Names each instantiated test after its case, so a failure reads as OkKeepsOnlyTheNewAssay or
// CancelExcludesTheNewAssay.
INSTANTIATE_TEST_SUITE_P(Cases, MethodQuestion,
                         testing::Values(AnswerCase{"OkKeepsOnlyTheNewAssay", MessageSink::Answer::Ok, {0, 1}, true},
                                         AnswerCase{
                                             "CancelExcludesTheNewAssay", MessageSink::Answer::Cancel, {1, 0}, false}),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(ChannelListTest, FirstIncludedAssayNeverAsks) {
    // Assay 1 is excluded, so assay 2, with method "B", is the first included one and there is no
    // other method for it to differ from.
    state.Assays = {MakeAssay(1, "A", 2, 0), MakeAssay(2, "B", 3)};
    EXPECT_EQ(RebuildChannels(state, 1, messages).entries, 3);
    EXPECT_TRUE(messages.texts.empty());
}

// The entries name the channels as the host numbers them, the detector beside its number where named;
// an included assay's channel names an entry before one of an assay left out.
TEST_F(ChannelListTest, EntriesNameTheChannelsByTheirNumbers) {
    // Builds an assay whose channels carry the given host numbers and detector names, in that
    // order.
    const auto numbered = [](int32_t id, int32_t included, std::vector<std::pair<int32_t, const char*>> channels) {
        Assay assay = MakeAssay(id, "m", static_cast<int>(channels.size()), included);
        for (size_t i = 0; i < channels.size(); ++i) {
            assay.channels[i].number = channels[i].first;
            assay.channels[i].name = channels[i].second;
        }
        return assay;
    };
    const struct {
        const char* name;
        std::vector<Assay> assays;
        int32_t entries;
        std::vector<std::string> texts;
    } cases[] = {
        {"numbers, not indexes", {numbered(1, 1, {{1, ""}, {2, ""}})}, 2, {"1", "2"}},
        {"a detector's name beside its number", {numbered(1, 1, {{3, "RI"}, {7, ""}})}, 2, {"3 — RI", "7"}},
        {"the included assay names the entry",
         {numbered(1, 0, {{5, "UV"}, {6, ""}}), numbered(2, 1, {{1, "RI"}})},
         2,
         {"1 — RI", "6"}},
        {"no entries", {numbered(1, 1, {{1, ""}})}, 0, {}},
        {"an index no assay has keeps its place", {numbered(1, 1, {{4, ""}})}, 2, {"4", "1"}},
    };
    // In the last case the entries outnumber the assay's one channel: entry 0 takes the number 4,
    // and entry 1, which no channel fills, reads "1".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChannelEntryTexts(c.assays, c.entries), c.texts);
    }
}

TEST_F(ChannelListTest, ChangedRowOutOfRangeIsHarmless) {
    state.Assays = {MakeAssay(1, "A", 2), MakeAssay(2, "B", 3)};
    // Answers Ok to whatever is asked. Row 7 names no assay, and the test expects a finished
    // rebuild that leaves both marks at 0.
    messages.answers.push_back(MessageSink::Answer::Ok);
    const ChannelListResult result = RebuildChannels(state, 7, messages);
    EXPECT_TRUE(result.rebuilt);
    EXPECT_EQ(Included(state), (std::vector<int32_t>{0, 0}));
}

}  // namespace
