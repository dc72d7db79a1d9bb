#pragma once

#include <cstddef>

namespace engine {

// Memory for components, in slabs per size class, so that components of one type made one
// after another sit next to each other: the frame's pass over thousands of behaviours then
// walks memory in order instead of jumping around the heap. Like the handle table, it serves
// the runtime's one thread. Sanitizer builds use the ordinary heap, so that a use after free
// is still caught.
class ComponentPool {
  public:
    [[nodiscard]] static void* allocate(size_t size);
    static void release(void* block, size_t size) noexcept;
};

}  // namespace engine
