// The interpreter thread's alternate signal stack: in place while the scope lasts, and the thread's own one
// back afterwards, so that a runtime which gave the thread that stack can still release it.
#include <gtest/gtest.h>

#include <signal.h>

#include <vector>

#include "driver/large_stack.h"

namespace tarnwick {
namespace {

stack_t currentSignalStack() {
    stack_t current{};
    sigaltstack(nullptr, &current);
    return current;
}

TEST(SignalStackScope, InstallsItsStackThenGivesTheThreadItsOwnBack) {
    std::vector<char> own(SIGSTKSZ * 4);
    stack_t ownStack{};
    ownStack.ss_sp = own.data();
    ownStack.ss_size = own.size();
    stack_t before{};
    ASSERT_EQ(sigaltstack(&ownStack, &before), 0);
    {
        SignalStackScope scope;
        const stack_t during = currentSignalStack();
        EXPECT_NE(during.ss_sp, own.data());
        EXPECT_EQ(during.ss_flags & SS_DISABLE, 0);
    }
    const stack_t after = currentSignalStack();
    EXPECT_EQ(after.ss_sp, own.data());
    EXPECT_EQ(after.ss_size, own.size());
    EXPECT_EQ(after.ss_flags & SS_DISABLE, 0);
    sigaltstack(&before, nullptr);
}

}  // namespace
}  // namespace tarnwick
