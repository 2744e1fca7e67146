/*
 * Checks that a dump limited to some fields is cut from the full dump, and which field names the
 * dump command takes. The expected lines are pieced together from a full dump of the same console,
 * so they hold whatever values a running game has reached.
 */
#include <sstream>

#include "console/state_dump.h"
#include "fixture.h"

namespace vq::test {
namespace {

// The field of a full line that starts with `key=`, or the line itself.
std::string token(const std::string& line, const std::string& key) {
    std::istringstream words(line);
    for (std::string w; words >> w;)
        if (w.rfind(key + "=", 0) == 0 || w.rfind(key + ":", 0) == 0) return w;
    // A missing key gives an empty string, not the line.
    return "";
}

TEST_F(ConsoleTest, ADumpOfSomeFieldsIsTheFullDumpCutToThemInItsOwnOrder) {
    start();
    click(El::Puls_GameB);
    wait(4000);
    const auto full = stateLines(c);
    ASSERT_EQ(full.size(), 5u);
    const std::string& timers = full[4];
    struct Case {
        std::vector<std::string> fields;
        std::vector<std::string> expected;
    };
    // Fields come out in the dump's order, so asking for seed and score gives score first. Naming
    // a whole line includes its fields, so "miss" adds nothing to "state". The substr(7) drops the
    // "timers=" that is joined to the first timer's word.
    const Case cases[] = {
        {{"seed", "score"}, {"state " + token(full[0], "score") + " " + token(full[0], "seed")}},
        {{"timers"}, {timers}},
        {{"TimerEnemy", "digits", "TimerClock"},
         {full[1], "timers=" + token(timers, "timers=TimerClock").substr(7) + " " + token(timers, "TimerEnemy")}},
        {{"state", "lit", "pressed"}, {full[0], full[2], full[3]}},
        {{"miss", "state"}, {full[0]}},
    };
    for (const Case& k : cases) EXPECT_EQ(stateLines(c, k.fields), k.expected) << k.fields[0];
}

TEST(DumpCommand, NamesOnlyTheFieldsItKnows) {
    for (const char* field : {"score", "hiA", "state", "digits", "lit", "pressed", "timers", "TimerChance"})
        EXPECT_TRUE(isStateField(field)) << field;
    for (const char* field : {"", "Score", "timer", "Chance", "sound"}) EXPECT_FALSE(isStateField(field)) << field;
    std::istringstream script("start\ndump score\ndump score Score\n");
    std::ostringstream out, err;
    EXPECT_EQ(sim::runScript(script, out, err), 2);
    EXPECT_EQ(err.str(), "line 3: unknown dump field 'Score'\n");
    // The good dump before the bad line has been carried out and printed, at time 0.
    EXPECT_NE(out.str().find("@0 state score=0\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace vq::test
