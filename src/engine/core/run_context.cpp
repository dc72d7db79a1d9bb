/*
 * Implements the non-template half of the per-run store table: slot numbers, teardown and error
 * reports. The header's templates turn a type into an index into slots_, while order_ remembers
 * the emplace order. Explicit erasure and the destructor both go through eraseSlot, which keeps
 * the two in step.
 */
#include "engine/core/run_context.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

size_t nextContextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

std::string contextTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name comes in a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

RunContext::~RunContext() {
    // Ends because eraseSlot takes the slot out of order_; back() is read afresh each time, so a
    // store's destructor may erase others.
    while (!order_.empty())
        eraseSlot(order_.back());
}

bool RunContext::eraseSlot(size_t slot) {
    if (slot >= slots_.size() || !slots_[slot].object) return false;
    // A copy, since the table entry is cleared before destroy runs.
    const Slot gone = slots_[slot];
    // The listener gets a reference, so it must hear before the object is destroyed.
    if (gone.system && listener_) listener_(*gone.system, false);
    // Out of the table first: a destructor that looks itself up finds nothing.
    slots_[slot] = {};
    std::erase(order_, slot);
    gone.destroy(gone.object);
    return true;
}

void RunContext::reportSecondEmplace(const std::type_info& type) {
    log().error(fmt::format("RunContext: a {} is already in this run; the second emplace keeps it",
                            contextTypeName(type)));
}

void RunContext::missingStore(const std::type_info& type) {
    const std::string line = fmt::format(
        "RunContext: no {} in this run: nothing emplaced one (the runtime makes its "
        "own services, a kit's registerTypes declares its stores)",
        contextTypeName(type));
    log().error(line);
    std::fprintf(stderr, "fatal: %s\n", line.c_str());
    std::abort();
}

}  // namespace engine
