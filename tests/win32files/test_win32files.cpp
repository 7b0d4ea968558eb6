/*
 * Exercises Win32 calls that are carried out on a POSIX system: the process token's user SID,
 * security descriptor strings that turn into permission modes, directory creation, wide-character
 * stat and folder lookup. Expected SIDs are built from the effective user id, and file checks run
 * inside a temporary folder. Paths are put together as UTF-8, widened for the call under test and
 * then checked through plain stat. The umask and XDG_DATA_HOME belong to the whole process, so
 * tests that change them hold a guard object.
 */
#include <windows.h>

#include "../env_guards.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::wstring wide(const std::string& text) {
    std::wstring out;
    // A length of -1 means the text ends at its null, which is counted too: "ab" gives n = 3. This
    // first call only measures, and the second one fills the buffer.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    out.resize(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    // Drops the converted terminator, which would otherwise count as part of the string and break
    // comparisons and concatenation.
    out.pop_back();
    return out;
}

std::wstring userSid() {
    // The last part is the effective user id, so id 1000 gives S-1-22-1-1000.
    return wide("S-1-22-1-" + std::to_string(::geteuid()));
}

using testenv::EnvGuard;
using testenv::UmaskGuard;

class TempFolder : public testing::Test {
protected:
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    // Gives the permission bits without the file type, or -1 when stat fails. No real mode is
    // negative, so -1 also serves as the check that nothing was created.
    int modeOf(const std::string& name) const {
        struct stat st {};
        return ::stat(path(name).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    }
    // Must stay declared before root_, which is initialised from it; members are built in the
    // order of their declaration.
    vkctest::TempFolder folder_;
    const std::string root_ = folder_.dir().string();
};

} // namespace

TEST(ProcessToken, GivesTheUserSid) {
    HANDLE token = nullptr;
    EXPECT_FALSE(OpenProcessToken(nullptr, TOKEN_QUERY, &token));
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));

    DWORD size = 0;
    SetLastError(0);
    // The measuring call is meant to fail, but it still stores the size needed.
    EXPECT_FALSE(GetTokenInformation(token, TokenUser, nullptr, 0, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The record holds the TOKEN_USER and, behind it, the SID it points to, so it is larger than
    // the structure alone and must outlive any use of User.Sid.
    ASSERT_GT(size, sizeof(TOKEN_USER));
    std::vector<BYTE> record(size);
    // One byte short must be refused. The next call reads size again, so the failing call has to
    // leave the full size there.
    EXPECT_FALSE(GetTokenInformation(token, TokenUser, record.data(), size - 1, &size));
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, record.data(), size, &size));

    LPWSTR text = nullptr;
    ASSERT_TRUE(ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(record.data())->User.Sid, &text));
    EXPECT_EQ(std::wstring(text), userSid());
    // The caller owns the converted string; LocalFree answers null on success.
    EXPECT_EQ(LocalFree(text), nullptr);

    EXPECT_TRUE(CloseHandle(token));
    EXPECT_FALSE(CloseHandle(token));
    SetLastError(0);
    EXPECT_FALSE(GetTokenInformation(token, TokenUser, record.data(), size, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // Switched off again right away, so that later calls can open the token.
    win32sim::setOpenProcessTokenFails(true);
    EXPECT_FALSE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    win32sim::setOpenProcessTokenFails(false);
}

TEST(SecurityDescriptor, AcceptsOnlyTheFrameworksFormAndStandsForAMode) {
    const std::wstring me = userSid();
    // The user's own entry sets the owner digit and BA the group digit, with GR = 4, GW = 2, GX =
    // 1 and GA = 7. SY adds nothing, whether allowed or denied, and the last digit is 0
    // throughout. In the third case GA gives 7 and GRGX gives 4 + 1 = 5, hence 0750. The refused
    // texts differ from the accepted form in details such as the order of rights, a repeated
    // right, the flags, trailing text or another user's SID.
    const struct {
        std::wstring text;
        int mode; // -1: refused
    } cases[] = {
        {L"D:(A;OICI;GA;;;" + me + L")(A;OICI;GA;;;BA)(D;OICI;GA;;;SY)", 0770},
        {L"D:(A;OICI;GRGW;;;" + me + L")(A;OICI;GR;;;BA)(D;OICI;GA;;;SY)", 0640},
        {L"D:(A;OICI;GA;;;" + me + L")(A;OICI;GRGX;;;BA)(A;OICI;GA;;;SY)", 0750},
        {L"D:(A;OICI;GRGWGX;;;BA)", 0070},
        {L"D:(D;OICI;GA;;;SY)", 0},
        {L"", -1},
        {L"D:", -1},
        {L"D:(A;OICI;GA;;;)", -1},
        {L"D:(A;OICI;GWGR;;;BA)", -1},
        {L"D:(A;OICI;GRGR;;;BA)", -1},
        {L"D:(A;OICI;;;;BA)", -1},
        {L"D:(D;OICI;GR;;;BA)", -1},
        {L"D:(A;OICI;GA;;;WD)", -1},
        {L"D:(A;CI;GA;;;BA)", -1},
        {L"D:(X;OICI;GA;;;BA)", -1},
        {L"D:(A;OICI;GA;;;BA)x", -1},
        {L"D:(A;OICI;GA;;;BA", -1},
        {L"O:BAD:(A;OICI;GA;;;BA)", -1},
        {L"D:(A;OICI;GA;;;S-1-22-1-" + wide(std::to_string(::geteuid() + 1)) + L")", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        const BOOL ok =
            ConvertStringSecurityDescriptorToSecurityDescriptorW(c.text.c_str(), SDDL_REVISION_1, &descriptor, nullptr);
        // The text is remembered even when the conversion refuses it.
        EXPECT_EQ(win32sim::lastSecurityDescriptorText(), c.text);
        EXPECT_EQ(ok != FALSE, c.mode >= 0);
        EXPECT_EQ(win32sim::securityDescriptorMode(descriptor), c.mode);
        // After a refusal the descriptor is null, which LocalFree accepts.
        LocalFree(descriptor);
        EXPECT_EQ(win32sim::securityDescriptorMode(descriptor), -1); // freed descriptors are no longer known
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // This text is accepted in the table above, so the revision number alone causes the refusal.
    EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;OICI;GA;;;BA)", 2, &descriptor, nullptr));
}

class CreateDirectory : public TempFolder {};

TEST_F(CreateDirectory, MakesTheLastComponentWithTheDescriptorsMode) {
    // With an empty umask, the mode found on disk is the one the descriptor asks for: GRGX for the
    // user alone gives 0500.
    UmaskGuard mask(0);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW((L"D:(A;OICI;GRGX;;;" + userSid() + L")").c_str(),
                                                                     SDDL_REVISION_1, &descriptor, nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};

    EXPECT_TRUE(CreateDirectoryW(wide(path("a")).c_str(), &attributes));
    EXPECT_EQ(modeOf("a"), 0500);
    SetLastError(0);
    EXPECT_FALSE(CreateDirectoryW(wide(path("a")).c_str(), &attributes));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    SetLastError(0);
    EXPECT_FALSE(CreateDirectoryW(wide(path("missing/b")).c_str(), &attributes));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    LocalFree(descriptor);

    // A valid address, but not one that the conversion handed out, so the call must fail and leave
    // no directory.
    int notOurs = 0;
    attributes.lpSecurityDescriptor = &notOurs;
    EXPECT_FALSE(CreateDirectoryW(wide(path("c")).c_str(), &attributes));
    EXPECT_EQ(modeOf("c"), -1);

    // Without attributes the umask decides: 0777 less 022 leaves 0755. This guard is destroyed
    // before the outer one, so the two nest.
    UmaskGuard usual(022);
    EXPECT_TRUE(CreateDirectoryW(wide(path("d\xC3\xA9")).c_str(), nullptr));
    EXPECT_EQ(modeOf("d\xC3\xA9"), 0755);
}

TEST_F(CreateDirectory, WideStatSeesUtf8Paths) {
    std::ofstream(path("f\xC3\xA9")) << "four";
    struct _stat info {};
    ASSERT_EQ(_wstat(wide(path("f\xC3\xA9")).c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 4);
    EXPECT_TRUE(info.st_mode & S_IFREG);
    errno = 0;
    EXPECT_EQ(_wstat(wide(path("none")).c_str(), &info), -1);
    EXPECT_EQ(errno, ENOENT);
}

class FolderPath : public TempFolder {};

TEST_F(FolderPath, RefusesWhatDoesNotFitOrCannotBeMade) {
    EnvGuard data("XDG_DATA_HOME");
    // MAX_PATH is 260: 259 characters and the terminator. The # filler shows whether a failing
    // call wrote to the buffer.
    WCHAR buffer[MAX_PATH];
    std::fill(std::begin(buffer), std::end(buffer), L'#');

    // Sized to reach exactly 259 characters: a root of 20 plus the slash plus 238 letters.
    setenv("XDG_DATA_HOME", (root_ + "/" + std::string(259 - root_.size() - 1, 'x')).c_str(), 1);
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer), S_OK);
    EXPECT_EQ(std::wstring(buffer).size(), 259u);

    std::fill(std::begin(buffer), std::end(buffer), L'#');
    // One letter more makes 260 characters, which leaves no room for the terminator.
    setenv("XDG_DATA_HOME", (root_ + "/" + std::string(259 - root_.size(), 'y')).c_str(), 1);
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer), E_FAIL);
    EXPECT_EQ(buffer[0], L'#');

    std::ofstream(path("file")) << "x";
    // The parent is a regular file, so the folder cannot be made.
    setenv("XDG_DATA_HOME", path("file/sub").c_str(), 1);
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer), E_FAIL);
    EXPECT_EQ(buffer[0], L'#');

    // A name whose bytes are not UTF-8 has no wide form naming that folder: nothing is made and nothing handed out.
    for (const char* name : {"bad\xFFname", "cut\xC3", "lone\xED\xB2\x80"}) {
        SCOPED_TRACE(name);
        setenv("XDG_DATA_HOME", path(name).c_str(), 1);
        EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer), E_FAIL);
        EXPECT_EQ(buffer[0], L'#');
        EXPECT_EQ(modeOf(name), -1);
    }

    setenv("XDG_DATA_HOME", path("ok").c_str(), 1);
    // This folder number is refused, and the check below shows that the folder is not made along
    // the way.
    EXPECT_NE(SHGetFolderPathW(nullptr, 0x001a, nullptr, SHGFP_TYPE_CURRENT, buffer), S_OK);
    EXPECT_EQ(modeOf("ok"), -1);
}
