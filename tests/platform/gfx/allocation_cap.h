// Watches the sizes the program asks of operator new while a watch is open, so a test can show that a
// decoder refuses a file without first allocating what its header announces.
#pragma once
#include <cstddef>

namespace gfxtest {

class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // The largest single request and the sum of all requests since the watch opened.
    size_t Largest() const;
    size_t Total() const;
};

} // namespace gfxtest
