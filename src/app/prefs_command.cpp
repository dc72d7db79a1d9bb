/*
 * Reads and changes the preference store from the command line. addPrefsCommand() binds the words
 * of each subcommand to one shared request, and its callback passes that to runPrefs(). There a
 * new value is checked first, then the store is opened, the request performed, and the store
 * committed and closed. The exit status comes from the request unless changes stayed unsaved,
 * which overrides it.
 */
#include "app/prefs_command.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "app/number_text.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/reflect/quoted_text.h"

namespace app {

namespace {

using engine::PrefKind;
using engine::PrefValue;

// Returns nothing when the text does not fit the kind. A float that parses to infinity or NaN is
// refused as well, while a text is taken as it is, even when empty.
std::optional<PrefValue> parseValue(PrefKind kind, const std::string& text) {
    switch (kind) {
        case PrefKind::Int:
            if (auto v = numberFromText<int32_t>(text)) return *v;
            return std::nullopt;
        case PrefKind::Float:
            if (auto v = numberFromText<float>(text); v && std::isfinite(*v)) return *v;
            return std::nullopt;
        case PrefKind::Text:
            return text;
    }
    return std::nullopt;
}

// Completes the error message for a refused value, so it has to describe what parseValue()
// accepts; the int limits are those of int32_t.
std::string_view expectedForm(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "a whole decimal number from -2147483648 to 2147483647";
        case PrefKind::Float:
            return "a finite decimal number such as 0.5 or 1e-3";
        case PrefKind::Text:
            return "any text";
    }
    return "";
}

// Floats print in their shortest form that reads back as the same float.
std::string formatValue(const PrefValue& value) {
    // Texts come back unquoted, which is what `get` prints; `list` adds the quotes itself.
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return shortestText(*f);
    return std::get<std::string>(value);
}

// The type held by the value picks the setter, so a key is stored with the kind that was parsed.
// The value holds one type at a time, so one branch runs.
void writeValue(engine::PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

// Prints the store's log lines from `next` on, in the form the process log echoes them.
void forwardLog(const engine::Log& log, std::ostream& err, size_t& next) {
    for (; next < log.lines().size(); ++next) {
        const engine::LogLine& line = log.lines()[next];
        err << engine::levelName(line.level) << ": " << line.text << '\n';
    }
}

int noKey(const std::string& key, std::ostream& err) {
    err << "prefs: no key " << engine::quotedText(key) << "\n";
    return kPrefsNoKey;
}

// Works on the open store and leaves the commit to runPrefs(). `newValue` is filled only for Set;
// the other actions do not look at it.
int perform(const PrefsRequest& request, const std::optional<PrefValue>& newValue,
            engine::PreferenceStore& store, std::ostream& out, std::ostream& err) {
    switch (request.action) {
        case PrefsAction::List:
            for (const engine::PrefEntry& entry : store.entries()) {
                const std::string value = entry.kind == PrefKind::Text
                                              ? engine::quotedText(formatValue(entry.value))
                                              : formatValue(entry.value);
                out << engine::quotedText(entry.key) << ' ' << engine::prefKindName(entry.kind)
                    << ' ' << value << '\n';
            }
            return kPrefsOk;
        case PrefsAction::Get: {
            // The stored kind picks the getter below. A key without one ends here with status 1
            // and nothing written to `out`.
            std::optional<PrefKind> kind = store.kindOf(request.key);
            if (!kind) return noKey(request.key, err);
            PrefValue value;
            if (*kind == PrefKind::Int) value = store.getInt(request.key);
            if (*kind == PrefKind::Float) value = store.getFloat(request.key);
            if (*kind == PrefKind::Text) value = store.getString(request.key);
            out << formatValue(value) << '\n';
            return kPrefsOk;
        }
        case PrefsAction::Set:
            // The dereference relies on runPrefs() having returned early for a Set whose value did
            // not parse.
            writeValue(store, request.key, *newValue);
            return kPrefsOk;
        case PrefsAction::Delete:
            // Deleting a missing key is an error with status 1, while resetting an already empty
            // store succeeds.
            if (!store.hasKey(request.key)) return noKey(request.key, err);
            store.deleteKey(request.key);
            return kPrefsOk;
        case PrefsAction::Reset:
            store.deleteAll();
            return kPrefsOk;
    }
    return kPrefsOk;
}

}  // namespace

int runPrefs(const PrefsRequest& request, const GlobalOptions& options, std::ostream& out,
             std::ostream& err) {
    std::optional<PrefValue> newValue;
    // Checked before the store is opened, so a refused `set` returns status 2 without touching or
    // creating the file.
    if (request.action == PrefsAction::Set) {
        if (request.key.empty()) {
            err << "prefs: a key cannot be empty\n";
            return kPrefsBadValue;
        }
        std::optional<PrefKind> kind = engine::parsePrefKindName(request.kind);
        if (!kind) {
            err << "prefs: unknown kind " << engine::quotedText(request.kind) << " for "
                << engine::quotedText(request.key) << " (use int, float or text)\n";
            return kPrefsBadValue;
        }
        newValue = parseValue(*kind, request.value);
        if (!newValue) {
            err << "prefs: " << engine::quotedText(request.value) << " is not a valid "
                << engine::prefKindName(*kind) << " value for " << engine::quotedText(request.key)
                << " (expected " << expectedForm(*kind) << ")\n";
            return kPrefsBadValue;
        }
    }

    const std::filesystem::path file = resolvedDataDir(options) / kPrefsFileName;
    engine::Log log;
    // The store's messages are collected quietly and then sent to `err` by forwardLog(); with the
    // echo on they would also be printed as they are logged.
    log.setEcho(false);
    size_t printed = 0;
    auto store = engine::PreferenceStore::open(file, log);
    forwardLog(log, err, printed);
    // A read-only store passes this test, so `list` and `get` can still read it. A change left
    // unsaved there is noticed after the commit.
    if (!store->isSaved() && !store->isReadOnly()) {
        err << "prefs: cannot use the store " << file.string() << "\n";
        return kPrefsNotSaved;
    }
    int status = perform(request, newValue, *store, out, err);
    store->commit();
    // Asked before the reset, since the store no longer exists after it.
    bool saved = store->unsavedChanges() == 0;
    // The store is destroyed before the log is forwarded again, so that messages logged while it
    // closes are printed too. The log is declared before the store and so outlives it.
    store.reset();
    forwardLog(log, err, printed);
    // Unsaved changes outrank the request's own result: a `set` that returned 0 still ends with
    // status 3.
    if (!saved) {
        err << "prefs: the change was not saved to " << file.string() << "\n";
        return kPrefsNotSaved;
    }
    return status;
}

// The callbacks run later, when `root` parses the command line, and they hold `options` and
// `exitCode` by reference, so both have to outlive that parse.
void addPrefsCommand(CLI::App& root, const GlobalOptions& options, int& exitCode) {
    CLI::App* prefs = root.add_subcommand("prefs", "Read or change the saved preferences");
    prefs->require_subcommand(1);
    // Shared ownership keeps the request alive after this function returns, as the options write
    // into its fields and the callbacks read them.
    auto request = std::make_shared<PrefsRequest>();
    // Builds the callback for one action. The action is stored when the callback runs and not
    // while the commands are set up, since all subcommands share the one request.
    auto runAs = [request, &options, &exitCode](PrefsAction action) {
        return [request, &options, &exitCode, action] {
            request->action = action;
            exitCode = runPrefs(*request, options, std::cout, std::cerr);
        };
    };

    prefs
        ->add_subcommand("list",
                         "Print every key as: \"KEY\" KIND VALUE (texts quoted like the key)")
        ->callback(runAs(PrefsAction::List));

    CLI::App* get = prefs->add_subcommand("get", "Print the value of KEY (a text as it is)");
    get->add_option("KEY", request->key, "Preference key")->required();
    get->callback(runAs(PrefsAction::Get));

    CLI::App* set = prefs->add_subcommand("set", "Store VALUE of KIND under KEY");
    set->add_option("KEY", request->key, "Preference key")->required();
    set->add_option("KIND", request->kind, "int, float or text")->required();
    set->add_option("VALUE", request->value, "The value, checked against KIND")->required();
    set->footer(
        "A VALUE that starts with '-' and is not a negative number goes after --: "
        "prefs set name text -- -x");
    set->callback(runAs(PrefsAction::Set));

    CLI::App* remove = prefs->add_subcommand("delete", "Remove KEY");
    remove->add_option("KEY", request->key, "Preference key")->required();
    remove->callback(runAs(PrefsAction::Delete));

    prefs->add_subcommand("reset", "Remove every key")->callback(runAs(PrefsAction::Reset));
}

}  // namespace app
