// What a write flushes to disk: the file's data before it takes its name (not the times it was touched), and the
// folder only when a new name appeared in it. The system's fsync and fdatasync are counted here: the framework is
// linked into this program, so its calls reach these definitions first, which pass each call on to the kernel.
#include "FilesFixture.h"

#include "vkcplatFiles.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>

namespace {

struct Flushes {
    int folders = 0;   // fsync of a folder
    int fileTimes = 0; // fsync of anything else, which flushes the times too
    int fileData = 0;  // fdatasync
    bool counting = false;
};

Flushes& flushes() {
    static Flushes counted;
    return counted;
}

bool isFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

extern "C" int fsync(int fd) {
    if (flushes().counting)
        ++(isFolder(fd) ? flushes().folders : flushes().fileTimes);
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
    if (flushes().counting)
        ++flushes().fileData;
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

class FileFlushes : public filestest::TempFolderTest {};

TEST_F(FileFlushes, TheFolderIsFlushedOnlyForANewNameAndAFileOnlyForItsData) {
    putBytes("old", "before");
    struct Case {
        const char* name;
        std::function<bool()> write;
        int folders;
    };
    const Case cases[] = {
        {"a new file", [&] { return vkc::plat::writeTextFile(path("new"), "text"); }, 1},
        {"a file replaced", [&] { return vkc::plat::writeTextFile(path("old"), "after"); }, 0},
        {"a kept copy under a new name", [&] { return !vkc::plat::__keepCopy(path("old"), "bad").empty(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flushes() = Flushes{};
        flushes().counting = true;
        const bool written = c.write();
        flushes().counting = false;
        EXPECT_TRUE(written);
        EXPECT_EQ(flushes().folders, c.folders);
        EXPECT_EQ(flushes().fileData, 1);
        EXPECT_EQ(flushes().fileTimes, 0);
    }
    EXPECT_EQ(bytesOf("old"), "after");
}
