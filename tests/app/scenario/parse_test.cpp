/*
 * Feeds single scenario lines to the parser and compares what comes back, either the parts of a
 * parsed target or the words of the refusal. The lines go through the fixture: target() lexes and
 * parses a target alone, targetError() turns the ParseError it throws into text, and lineError()
 * parses a whole command into a Step and returns the error. No step is run, so the tests need
 * registered types but no runtime and no scene. Registration comes first, in the fixture's
 * constructor, because type names and first fields are looked up in the registry during parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario/lexer.h"
#include "app/scenario/parser.h"
#include "app/scenario/target.h"
#include "engine/core/builtin_types.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"

namespace app::scenario {
namespace {

// Has one field of each shape the target parser tells apart: a plain value, a reference to an
// object, a reference to a component and a list of references. Changing a name or a type here
// changes the messages expected below.
class ParseProbe final : public engine::Component {
  public:
    int count = 0;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> label;
    std::vector<engine::Ref<engine::GameObject>> items;
    // Empty because the tests parse a call to it but do not run the step.
    void Poke() {}
};

// The registered names are what a scenario line can use. Their order shows as well: the refusal of
// an unknown field lists panel, label and items in this order and leaves out count, which is not a
// reference.
void describe(engine::Type<ParseProbe>& t) {
    t.field("count", &ParseProbe::count)
        .field("panel", &ParseProbe::panel)
        .field("label", &ParseProbe::label)
        .field("items", &ParseProbe::items)
        .operation("Poke", &ParseProbe::Poke);
}

class ScenarioParse : public ::testing::Test {
  protected:
    // Runs for every test, so the same types may be registered several times in one process. The
    // built-in types supply Text, Slider, Button and Transform, which the lines below name next to
    // ParseProbe.
    ScenarioParse() {
        engine::registerBuiltinTypes();
        engine::registerType<ParseProbe>("ParseProbe");
    }

    // Expects a line that lexes cleanly, since lexed.error is not looked at: a broken quote would
    // arrive as an empty list of words. A refused target leaves as a ParseError.
    static Target target(const std::string& line) {
        LexedLine lexed = lexLine(line);
        WordCursor words(lexed.words);
        Target t = takeTarget(words);
        // Takes the target's end as the end of the line, so that a stray word after it does not go
        // unnoticed.
        words.end();
        return t;
    }
    // An empty result means the target was accepted. Just ParseError is caught; another exception
    // would escape and fail the test.
    static std::string targetError(const std::string& line) {
        try {
            (void)target(line);
        } catch (const ParseError& e) {
            return e.what();
        }
        return "";
    }
    // Returns the refusal, or an empty string for a line that parses. The step is dropped on
    // return without being run.
    static std::string lineError(const std::string& line) {
        std::string error;
        std::unique_ptr<Step> step = parseLine(line, error);
        // Holds parseLine to its contract on each line tried: it gives either a step or an error
        // text, never both and never neither. Without this check a null step with no message would
        // look like an accepted line.
        EXPECT_EQ(step == nullptr, !error.empty()) << line;
        return error;
    }
};

// A target is a root and a chain of links. The root says where to begin, at a type, a path or the
// bus, and is not counted among the links, so a bare type name has none.
TEST_F(ScenarioParse, ReadsEveryTargetForm) {
    Target byType = target("ParseProbe");
    EXPECT_EQ(byType.root, Target::Root::Type);
    EXPECT_EQ(byType.type->name, "ParseProbe");
    EXPECT_TRUE(byType.links.empty());

    // The index belongs to the link of its field and makes no link of its own. Element 3 is
    // accepted although no list exists yet; whether it is past the end can be told only when the
    // step runs.
    Target field = target("ParseProbe.items[3]");
    ASSERT_EQ(field.links.size(), 1u);
    EXPECT_EQ(field.links[0].kind, TargetLink::Kind::Field);
    EXPECT_EQ(field.links[0].name, "items");
    EXPECT_EQ(field.links[0].index, 3u);

    // A dot makes a Field link and > makes a Below link. Here link 0 is the field panel, and links
    // 1 and 2 are the types Slider and Text, already resolved to their registry entries.
    Target below = target("ParseProbe.panel > Slider > Text");
    ASSERT_EQ(below.links.size(), 3u);
    EXPECT_EQ(below.links[1].kind, TargetLink::Kind::Below);
    EXPECT_EQ(below.links[1].type->name, "Slider");
    EXPECT_EQ(below.links[2].type->name, "Text");
    // The target keeps its own wording next to the parsed links.
    EXPECT_EQ(below.text, "ParseProbe.panel > Slider > Text");

    // The path is quoted because of the space in it, and the quotes are not part of the stored
    // path. A path with no space can be written bare, as /Canvas.
    Target path = target("\"/Canvas/Coin Label\" > Text");
    EXPECT_EQ(path.root, Target::Root::Path);
    EXPECT_EQ(path.path, "/Canvas/Coin Label");
    ASSERT_EQ(path.links.size(), 1u);

    // What a reference holds is known only in the running game, so later fields are not checked.
    Target chain = target("ParseProbe.label.anything[2]");
    // The links are label and anything[2]. The registry vouches for label; the second name is
    // taken on trust, though no Text field of that name needs to exist.
    EXPECT_EQ(chain.links.size(), 2u);

    // The word bus is a root of its own and takes links like the others.
    Target bus = target("bus > Transform");
    EXPECT_EQ(bus.root, Target::Root::Bus);
    EXPECT_EQ(bus.links.size(), 1u);
}

// The registry can settle four things before the game runs: that a type exists, that its first
// field exists, that the field holds a reference, and that an index is given exactly when the
// field is a list. The remaining cases are faults of form, such as an empty path part, an unclosed
// index or a > with nothing after it.
TEST_F(ScenarioParse, RefusesTargetsTheRegistryContradicts) {
    const struct {
        const char* line;
        // A part of the message is enough, which leaves the wording around it free to change.
        const char* error;
    } cases[] = {
        {"Nope", "unknown component type \"Nope\""},
        {"ParseProbe > Nope", "unknown component type \"Nope\""},
        {"ParseProbe.nope",
         "ParseProbe has no field \"nope\" (its reference fields: panel, label, items)"},
        {"ParseProbe.count",
         "ParseProbe.count is not a reference to an object: it holds an integer"},
        {"ParseProbe.items", "ParseProbe.items is a list: name one element, as items[0]"},
        {"ParseProbe.panel[0]", "ParseProbe.panel is not a list"},
        {"ParseProbe[0]", "an index belongs to a list field"},
        {"ParseProbe.items[-1]", "must be a whole number from 0 on"},
        {"ParseProbe.items[x]", "must be a whole number from 0 on"},
        {"ParseProbe.items[1", "unclosed index"},
        {"ParseProbe..panel", "is not a target"},
        {"/", "is not an object path"},
        {"/A//B", "is not an object path"},
        {"/A/", "is not an object path"},
        {"ParseProbe >", "expected a component type after > at the end of the line"},
        {"ParseProbe > \"Text\"", "expected a component type after >, got \"Text\""},
    };
    // A target that is wrongly accepted gives an empty error, which contains none of the expected
    // texts, so it fails here too.
    for (const auto& c : cases) {
        const std::string error = targetError(c.line);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
    }
}

// A refusal names the command, what was expected, and the word found there, or says that the line
// ended. The author of a scenario should be able to mend the line from that alone. Values that
// read well but lie outside their range get a message with the limits instead.
TEST_F(ScenarioParse, MalformedLinesSayWhatWasExpected) {
    // Quoting matters to the grammar: "frames" in quotes is not the command frames, and a label's
    // text must be quoted even when it is a number. After > a quoted "Text" is likewise no type
    // name.
    const struct {
        // Clock lines are the strict ones. An advance needs a unit, so 90 alone is refused
        // although wait takes plain seconds. A date must exist, which rules out 30 February, and
        // must be one word, which rules out a space in place of the T.
        const char* line;
        // Numbers are checked against the type that will hold them. 3000000000 is above 2147483647
        // and does not fit an int; 1e40 is a fine double but beyond the largest float, about
        // 3.4e38.
        const char* error;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"\"frames\" 3", "unknown command \"frames\""},
        {"frames", "frames: expected a number of frames at the end of the line"},
        {"frames ten", "frames: expected a number of frames, got \"ten\""},
        {"frames -1", "frames: a number of frames must be from 0 to"},
        {"frames 3 4", "frames: expected the end of the line, got \"4\""},
        {"frame-time 0", "frame-time: the frame length must be from 0.0001 s to 1/3 s, got 0"},
        {"wait -1", "wait: a time to wait cannot be negative"},
        {"wait soon", "wait: expected a time to wait (seconds, or a number with a unit"},
        {"clock advance 90", "clock: expected a duration (a number with a unit s, m, h or d"},
        {"clock set 2026-02-30T08:00:00",
         "expected a local date and time such as 2026-12-23T08:00:00"},
        {"clock set 2026-12-23 08:00:00", "expected a local date and time"},
        {"clock stop", "clock: expected one of set|advance, got \"stop\""},
        {"net wifi", "net: expected one of none|carrier|lan, got \"wifi\""},
        {"prefs set Cash int 1.5", "prefs: expected an int value, got \"1.5\""},
        {"prefs set Cash int 3000000000", "an int value must be from -2147483648 to 2147483647"},
        {"prefs set Cash number 1", "prefs: expected one of int|float|text, got \"number\""},
        {"prefs set Volume float 1e40", "does not fit a float"},
        {"start A B", "start: expected one of no-ads, got \"B\""},
        {"restart now", "restart: expected the end of the line, got \"now\""},
        {"expect", "expect: expected an expectation such as text, active or prefs at the end"},
        {"expect shiny ParseProbe", "expect: unknown expectation \"shiny\""},
        {"expect text ParseProbe 5", "expect: expected the label's text in quotes, got \"5\""},
        {"expect value ParseProbe =>3", "expected the slider's value (a number, or a comparison"},
        {"expect value ParseProbe 3 -1", "a tolerance cannot be negative"},
        {"expect field ParseProbe count five", "expected a value (a number or comparison, true"},
        {"expect prefs Cash true",
         "a saved value is a number, a comparison, a quoted text or absent"},
        {"expect position ParseProbe 1 2", "expected z at the end of the line"},
        {"set ParseProbe count >3", "expected a value (a number, true, false, null or a quoted"},
        {"set ParseProbe count[x] 3",
         "expected a field name (name, or name[i] for a list element)"},
        {"log flush", "log: expected one of clear, got \"flush\""},
        {"wait-until text ParseProbe \"1\" within",
         "wait-until: expected the end of the line, got \"within\""},
        {"wait-until text ParseProbe \"1\" within -2",
         "a time limit after within cannot be negative"},
        {"ads init third ok", "ads: expected one of first|video, got \"third\""},
        {"ads fill banner-top yes", "expected an ad format (banner-left"},
        {"ads init first fail 3", "expected the error's message at the end of the line"},
        {"consent state maybe", "consent: expected one of unknown|not-required|required|obtained"},
        {"bus drive 2 0", "bus: the throttle must be from -1 to 1, got 2"},
        {"bus drive 0 -1.5", "bus: the steering must be from -1 to 1, got -1.5"},
        {"bus drive 0 0 -1.5", "bus: the brake must be from -1 to 1, got -1.5"},
        {"bus drive 0", "bus: expected the steering at the end of the line"},
        {"bus drive 0 0 0 1", "bus: expected the end of the line, got \"1\""},
        {"bus teleport", "bus: expected a target"},
        {"bus teleport Nope", "bus: unknown component type \"Nope\""},
        {"bus park", "bus: expected one of teleport|drive|route, got \"park\""},
        {"bus route soon", "expected one of within, got \"soon\""},
        {"touch 10 began 1 2", "touch: a finger number must be from 0 to 9, got 10"},
        {"touch 0 began 1 2 3", "touch: expected the touch's dy at the end of the line"},
        {"touch 0 began 1e40 2", "touch: the touch's x 1e+40 does not fit a float"},
        {"mouse axis 1", "mouse: expected the mouse's y axis at the end of the line"},
        {"mouse scroll up", "mouse: expected the scroll amount, got \"up\""},
        {"mouse key 0 press", "mouse: expected one of down|up, got \"press\""},
        {"expect played ParseProbe", "expect: expected a field name"},
        {"expect played ParseProbe clip 2", "expect: expected the end of the line, got \"2\""},
        {"expect played-count ParseProbe clip", "expected a number of plays at the end"},
        {"expect played-count ParseProbe clip 1.5",
         "expect: a number of plays is a whole number, got 1.5"},
        {"expect played-count ParseProbe clip lots", "expected a number of plays (a number"},
        {"expect animator ParseProbe Open", "expect: expected one of true|false at the end"},
        {"expect animator ParseProbe Open yes", "expect: expected one of true|false, got \"yes\""},
        {"expect animator Nope Open true", "expect: unknown component type \"Nope\""},
        {"touch 0 pressed 1 2", "touch: expected one of began|moved|stationary|ended|cancelled"},
        {"mouse key 3 down", "mouse: expected one of 0|1|2, got \"3\""},
        {"expect banner top visible", "expect: expected one of left|right|medium, got \"top\""},
    };
    for (const auto& c : cases) {
        // lineError also checks that a refused line left no step behind, so each row tests that as
        // well as the message.
        const std::string error = lineError(c.line);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
    }
}

// Two kinds of refusal meet here. A number that can be read but lies out of bounds is answered
// with the bounds: 1e300 as a frame length. One that cannot be held is answered as not being a
// number: 1e400 exceeds the double range, and twenty nines exceed a 64-bit integer. Infinity and
// nan are refused as words, so no later comparison has to cope with them.
TEST_F(ScenarioParse, TimeValuesPastTheirLimitsAreRefused) {
    const struct {
        const char* line;
        // The value in the message is formatted in its shortest form, so 0.00009 comes back as
        // 9e-05 and not as it was typed.
        const char* error;
    } cases[] = {
        {"frame-time 1e-9", "the frame length must be from 0.0001 s to 1/3 s, got 1e-09"},
        {"frame-time 0.00009", "the frame length must be from 0.0001 s to 1/3 s, got 9e-05"},
        {"frame-time -0.02", "the frame length must be from 0.0001 s to 1/3 s, got -0.02"},
        {"frame-time 0.34", "the frame length must be from 0.0001 s to 1/3 s, got 0.34"},
        {"frame-time 1e300", "the frame length must be from 0.0001 s to 1/3 s, got 1e+300"},
        {"frame-time 1e400", "expected a frame length in seconds, got \"1e400\""},
        {"frame-time nan", "expected a frame length in seconds, got \"nan\""},
        {"frame-time inf", "expected a frame length in seconds, got \"inf\""},
        {"frames 1000001", "a number of frames must be from 0 to 1000000, got 1000001"},
        {"frames 2147483647", "a number of frames must be from 0 to 1000000"},
        {"frames 99999999999999999999",
         "expected a number of frames, got \"99999999999999999999\""},
        {"frames 1e300", "expected a number of frames, got \"1e300\""},
        {"wait 1e400", "expected a time to wait"},
        {"wait nan", "expected a time to wait"},
        {"wait -1e300", "a time to wait cannot be negative"},
        {"wait-until scene A within 1e400", "expected a time limit after within"},
        {"wait-until scene A within -1", "a time limit after within cannot be negative"},
        {"clock advance 1e305d", "clock: expected a duration"},
        {"clock advance infs", "clock: expected a duration"},
        {"clock advance nans", "clock: expected a duration"},
    };
    // The row 1e305d is a number that reads well but overflows with its unit: 1e305 * 86400 is
    // about 8.6e309, above the double limit of about 1.8e308.
    for (const auto& c : cases) {
        const std::string error = lineError(c.line);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
    }
    // The bounds themselves are allowed: 0.0001, one third and 1000000. A day count of 1e300 gives
    // about 8.6e304 seconds, which is still finite, so the parser lets it through. Whether such a
    // wait or jump can be carried out is left to the step.
    for (const char* line : {"frame-time 0.0001", "frame-time 0.3333333333333333", "frames 1000000",
                             "wait 1e300", "clock advance 1e300d"})
        EXPECT_EQ(lineError(line), "") << line << ": refused, if at all, when it runs";
}

// Shows the width of the grammar, so a new command or expectation belongs in this list. Acceptance
// means the form is right and not that the line would succeed: no scene is loaded, and the paths
// and scene names used here need not exist.
TEST_F(ScenarioParse, AcceptsEveryCommandOfTheFormat) {
    // Operation names and the field names of expectations are not checked in parsing. ParseProbe
    // has no clip and no clips, yet the lines on played sounds parse; that failure comes when the
    // step looks at a live object. Only the target in front of them is held against the registry.
    for (const char* line : {"prefs set Cash int 1000",
                             "prefs set Name text \"Bus driver\"",
                             "prefs set soundvolume float 0.5",
                             "prefs delete Cash",
                             "clock set 2026-12-23T08:00:00",
                             "clock advance 30h",
                             "clock advance -90s",
                             "net none",
                             "net carrier",
                             "net lan",
                             "ads init first ok",
                             "ads init video fail 3 \"no fill\"",
                             "ads fill all no \"No fill\"",
                             "ads fill rewarded yes",
                             "ads latency 0.5",
                             "ads view 1",
                             "ads viewer skip",
                             "ads open interstitial fail \"busy\"",
                             "consent state required",
                             "consent update error 2 \"offline\"",
                             "consent form unavailable",
                             "consent load ok",
                             "consent choice obtained",
                             "start",
                             "start MainMenu",
                             "start MainMenu no-ads",
                             "restart",
                             "frames 0",
                             "frame-time 0.02",
                             "wait 1.5",
                             "wait 2m",
                             "wait-until text ParseProbe \"3\"",
                             "wait-until scene OffroadBusGamePlay within 10",
                             "wait-until log \"within\"",
                             "press ParseProbe",
                             "call ParseProbe Poke",
                             "call ParseProbe.panel LevelClick 3",
                             "slide Slider 0.5",
                             "set ParseProbe count 3",
                             "set ParseProbe items[1] null",
                             "set ParseProbe.label text \"hi\"",
                             "log clear",
                             "events clear",
                             "sounds clear",
                             "bus teleport /Levels/Spawn",
                             "bus drive 1 -0.5",
                             "bus drive 0 0 1",
                             "bus drive -1 1 0.5",
                             "bus teleport ParseProbe.panel > Slider",
                             "touch 0 began 10 20",
                             "touch 1 moved 10 20 3 -4",
                             "mouse axis 0.5 -1",
                             "mouse scroll 2",
                             "mouse key 0 down",
                             "mouse key 2 up",
                             "touch 9 cancelled 0 0 0 0",
                             "expect active ParseProbe",
                             "expect inactive ParseProbe.panel",
                             "expect visible /A/B",
                             "expect hidden /A",
                             "expect present bus",
                             "expect missing ParseProbe.items[2]",
                             "expect near bus /Levels/Finish 2",
                             "expect enabled ParseProbe",
                             "expect disabled ParseProbe",
                             "expect interactable Button",
                             "expect not-interactable Button",
                             "expect text ParseProbe.label \"00:59\"",
                             "expect value Slider 0.5 0.01",
                             "expect value Slider >=0.5",
                             "expect field ParseProbe count >=25",
                             "expect field ParseProbe count 3 0.5",
                             "expect field ParseProbe panel \"/A\"",
                             "expect field ParseProbe enabled true",
                             "expect animator ParseProbe OpenDoor true",
                             "expect animator ParseProbe \"Door Open\" false",
                             "expect position bus 1 2 3 0.1",
                             "expect prefs Cash 1000",
                             "expect prefs Cash >=25",
                             "expect prefs Cash absent",
                             "expect prefs LastClaimed \"2026-01-01T12:00:00\"",
                             "expect log \"Loaded\"",
                             "expect log error \"No internet connection. Cannot load ad.\"",
                             "expect log-count \"x\" 2",
                             "expect no-log \"x\"",
                             "expect log-prefix warning \"Ad\"",
                             "expect event \"GamePlayResume\"",
                             "expect no-event \"x\"",
                             "expect event-count \"x\" >=1",
                             "expect events \"A\" \"B\" \"C\"",
                             "expect played ParseProbe clip",
                             "expect not-played ParseProbe clip",
                             "expect played-count ParseProbe clip 2",
                             "expect played-count ParseProbe clip >=2",
                             "expect played ParseProbe clips[1]",
                             "wait-until played ParseProbe clip within 3",
                             "expect banner right visible",
                             "expect showing nothing",
                             "expect showing rewarded",
                             "expect consent-shown 1",
                             "expect scene MainMenu",
                             "expect opened \"https://example.org\"",
                             "expect quit",
                             "expect timescale 0",
                             "expect volume >0"}) {
        // An empty error also implies a step, through the check in lineError. Among the accepted
        // lines, the one that waits for a log text of "within" shows that the quoted word is the
        // text looked for and does not open a time limit.
        EXPECT_EQ(lineError(line), "") << line;
    }
}

}  // namespace
}  // namespace app::scenario
