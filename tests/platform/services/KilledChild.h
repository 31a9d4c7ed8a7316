#pragma once

// A real child process that writes to a store and dies by SIGKILL straight after.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "platform/services/KeyValueStore.h"

namespace engine::services::test {

// Runs write in a child process, waits until it has returned, then kills the child with SIGKILL
// so nothing after the call (destructors, buffered output, a clean close) can help.
inline void WriteThenKillChild(const std::filesystem::path& file, void (*write)(KeyValueStore&)) {
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeEnds[0]);
        const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
        write(*store);
        const char done = 'w';
        if (::write(pipeEnds[1], &done, 1) != 1) {
            _exit(1);
        }
        for (;;) {
            pause();
        }
    }
    close(pipeEnds[1]);
    char done = 0;
    const ssize_t got = read(pipeEnds[0], &done, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(got, 1) << "the child exited before finishing its writes";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace engine::services::test
