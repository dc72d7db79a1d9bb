/*
 * Turns the words that name an object or component into a Target, without needing a running game.
 * takeTarget picks the root from the first word, then adds one link per field name and per `>
 * Type` pair, in the order written. splitChain cuts a word into names with their indexes, and
 * addFields makes field links from those after the first. Names are checked against the registry
 * as far as their types are known before the run; what does not fit throws ParseError.
 */
#include "app/scenario/target.h"

#include <fmt/format.h>

#include "engine/reflect/registry.h"

namespace app::scenario {

namespace {

// ASCII letters, digits and underscores, with no digit in front. Refusing the empty name is what
// catches stray dots: "A..b" and "A." both give splitChain an empty part.
bool isIdentifier(std::string_view name) {
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    return true;
}

struct Segment {
    std::string name;
    std::optional<size_t> index;
};

// "Name", "Name.field", "Name.field[2].other": the names between dots, each with its index.
std::vector<Segment> splitChain(std::string_view text) {
    std::vector<Segment> segments;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        Segment segment;
        if (const size_t open = part.find('['); open != std::string_view::npos) {
            std::string_view digits = part.substr(open + 1);
            // `digits` still ends in the bracket here: "PlayerCar[2]" gives "2]", then "2", so
            // index 2 and the name "PlayerCar". Asking for two characters refuses "[]", and the
            // test of the last one refuses "[2]x".
            if (digits.size() < 2 || digits.back() != ']')
                throw ParseError(fmt::format("unclosed index in {}", shown(text)));
            digits.remove_suffix(1);
            // A second index lands inside `digits`: "a[1][2]" gives "1][2", which parseInteger
            // refuses. The sign is tested before the cast to size_t below.
            std::optional<int64_t> index = parseInteger(digits);
            if (!index || *index < 0)
                throw ParseError(
                    fmt::format("the index in {} must be a whole number from 0 on, got {}",
                                shown(text), shown(digits)));
            segment.index = size_t(*index);
            part = part.substr(0, open);
        }
        if (!isIdentifier(part))
            throw ParseError(
                fmt::format("{} is not a target: expected Type, Type.field, "
                            "Type.field[i], /A/B/C or bus",
                            shown(text)));
        segment.name = std::string(part);
        segments.push_back(std::move(segment));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return segments;
}

// Targets and links keep the address of the returned entry, so it must stay in place for as long
// as they are used.
const engine::TypeInfo& knownType(const std::string& name) {
    const engine::TypeInfo* type = engine::registry().find(name);
    if (!type) throw ParseError(fmt::format("unknown component type {}", shown(name)));
    return *type;
}

// Checks a field link against the type that holds it, when that type is known before the run.
void checkField(const engine::TypeInfo& holder, const TargetLink& link) {
    const engine::FieldInfo* field = holder.field(link.name);
    if (!field) {
        std::string references;
        for (const engine::FieldInfo* f : holder.allFields())
            if (f->isReference) references += (references.empty() ? "" : ", ") + f->name;
        throw ParseError(
            fmt::format("{} has no field {}{}", holder.name, shown(link.name),
                        references.empty() ? "" : " (its reference fields: " + references + ")"));
    }
    if (!field->isReference)
        throw ParseError(fmt::format("{}.{} is not a reference to an object: it holds {}",
                                     holder.name, link.name, field->kindName));
    if (field->isList && !link.index)
        throw ParseError(fmt::format("{}.{} is a list: name one element, as {}[0]", holder.name,
                                     link.name, link.name));
    if (!field->isList && link.index)
        throw ParseError(fmt::format("{}.{} is not a list", holder.name, link.name));
}

// Adds the field links of `segments` after the first; `holder` is the type of the first.
void addFields(Target& target, const std::vector<Segment>& segments,
               const engine::TypeInfo* holder) {
    // Segment 0 is the root, or the type of a `> Type` link, which the caller has already handled.
    for (size_t i = 1; i < segments.size(); ++i) {
        TargetLink link;
        link.kind = TargetLink::Kind::Field;
        link.name = segments[i].name;
        link.index = segments[i].index;
        // Only the first field's holder is known; what a reference holds shows at run time.
        if (holder && i == 1) checkField(*holder, link);
        target.links.push_back(std::move(link));
    }
}

// splitChain accepts an index on any name, so the first one is tested here: "Type[1]" and "bus[0]"
// are refused, "Type.field[1]" is not.
void rootWithoutIndex(const std::vector<Segment>& segments, std::string_view text) {
    if (segments.front().index)
        throw ParseError(
            fmt::format("{}: an index belongs to a list field, as Type.field[i]", shown(text)));
}

}  // namespace

Target takeTarget(WordCursor& words) {
    constexpr std::string_view kWhat = "a target (Type, Type.field, /A/B/C or bus)";
    const Word& first = words.take(kWhat);
    Target target;
    target.text = first.quoted ? shown(first) : first.text;
    // A path is kept whole and its dots are not split: "/A/B.c" asks for an object named "B.c". A
    // field is reached through a component, as in `/A/B > Type.field`.
    if (first.text.starts_with('/')) {
        const std::string& path = first.text;
        if (path.size() < 2 || path.back() == '/' || path.find("//") != std::string::npos)
            throw ParseError(fmt::format("{} is not an object path: expected /A/B/C", shown(path)));
        target.root = Target::Root::Path;
        target.path = path;
    } else {
        std::vector<Segment> segments = splitChain(first.text);
        rootWithoutIndex(segments, first.text);
        // Tested before the registry lookup, so `bus` means this root whatever types are
        // registered. With no holder type to pass, its fields are checked only when the target is
        // resolved.
        if (segments.front().name == "bus") {
            target.root = Target::Root::Bus;
            addFields(target, segments, nullptr);
        } else {
            target.root = Target::Root::Type;
            target.type = &knownType(segments.front().name);
            addFields(target, segments, target.type);
        }
    }
    // nextIs ignores quoted words, so a quoted ">" ends the target. Words that are left over stay
    // in the cursor for the caller.
    while (words.nextIs(">")) {
        (void)words.take(">");
        const Word& below = words.take("a component type after >");
        if (below.quoted) words.fail("a component type after >", below);
        std::vector<Segment> segments = splitChain(below.text);
        rootWithoutIndex(segments, below.text);
        TargetLink link;
        link.kind = TargetLink::Kind::Below;
        link.name = segments.front().name;
        link.type = &knownType(link.name);
        // This link goes in before its fields because links are followed in order: `>
        // Type.field[1]` becomes Below Type, then Field field with index 1.
        target.links.push_back(link);
        addFields(target, segments, link.type);
        target.text += " > " + below.text;
    }
    return target;
}

}  // namespace app::scenario
