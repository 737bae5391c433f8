/*
 * Opens archives read-only through libzip, and ZipHandle discards them on every return path, so
 * nothing is written back. TestZipArchive opens with consistency checks, then streams each member
 * through ReadThrough so libzip verifies what it decompressed. Encrypted members go through a
 * password loop, and the one password that last worked is carried from member to member.
 * ListZipArchive only collects the member names.
 */
#include "platform/Zip.h"

#include <zip.h>

#include <memory>
#include <vector>

#include "platform/Paths.h"

namespace tessaron {

namespace {

struct ZipCloser {
  // zip_discard closes the archive without writing any change.
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipHandle OpenArchive(const std::string& path, int flags) {
  const auto resolved = ResolveRegularFile(path);
  if (!resolved) return nullptr;
  int error = 0;
  // The open error code is not kept; any failure gives a null handle.
  return ZipHandle(zip_open(resolved->c_str(), ZIP_RDONLY | flags, &error));
}

// Reads the member's data to its end, so that libzip checks the CRC of what it decompressed.
bool ReadThrough(zip_file_t* file) {
  std::vector<char> buffer(64 * 1024);
  zip_int64_t n;
  // The data itself is thrown away; only reaching the end matters, and a negative n means a read
  // error.
  while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) {
  }
  const int closeError = zip_fclose(file);
  // A read error or a failing close both count as damage.
  return n == 0 && closeError == 0;
}

enum class MemberResult { Good, Bad, Untested };

constexpr int kPasswordTries = 3;

// An encrypted member: the last password that worked first, then the user's answers.
MemberResult TestEncryptedMember(zip_t* za, zip_uint64_t i, std::optional<std::string>& knownPassword,
                                 const ZipPasswordCallback& askPassword) {
  const char* name = zip_get_name(za, i, ZIP_FL_ENC_RAW);
  // Without a known password this allows three answers; when a password carried over from an
  // earlier member fails, it allows two more answers. After the last wrong answer, the member
  // stays Untested.
  for (int asked = 0; asked <= kPasswordTries; ++asked) {
    if (!knownPassword) {
      if (!askPassword || asked == kPasswordTries) return MemberResult::Untested;
      knownPassword = askPassword(name ? name : "");
      if (!knownPassword) return MemberResult::Untested;
    }
    zip_file_t* file = zip_fopen_index_encrypted(za, i, 0, knownPassword->c_str());
    if (file) return ReadThrough(file) ? MemberResult::Good : MemberResult::Bad;
    // Any failure other than a wrong password counts as damage.
    if (zip_error_code_zip(zip_get_error(za)) != ZIP_ER_WRONGPASSWD) return MemberResult::Bad;
    // The error is cleared so that the next attempt's check reads a fresh code.
    zip_error_clear(za);
    // Dropping the password makes the next pass ask again.
    knownPassword.reset();
  }
  return MemberResult::Untested;
}

MemberResult TestMember(zip_t* za, zip_uint64_t i, std::optional<std::string>& knownPassword,
                        const ZipPasswordCallback& askPassword) {
  zip_stat_t st;
  // A member whose entry cannot even be read counts as damaged.
  if (zip_stat_index(za, i, 0, &st) != 0) return MemberResult::Bad;
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
    return TestEncryptedMember(za, i, knownPassword, askPassword);
  zip_file_t* file = zip_fopen_index(za, i, 0);
  // An unencrypted member that will not open counts as damaged.
  return file && ReadThrough(file) ? MemberResult::Good : MemberResult::Bad;
}

}  // namespace

// Only whether libzip can open it; there is no consistency check here.
bool IsZipArchive(const std::string& path) { return OpenArchive(path, 0) != nullptr; }

bool TestZipArchive(const std::string& path, const ZipPasswordCallback& askPassword) {
  // ZIP_CHECKCONS makes structural damage fail the open itself.
  ZipHandle za = OpenArchive(path, ZIP_CHECKCONS);
  if (!za) return false;
  std::optional<std::string> knownPassword;
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  // The test stops at the first damaged member; Untested members do not fail it.
  for (zip_int64_t i = 0; i < count; ++i)
    if (TestMember(za.get(), static_cast<zip_uint64_t>(i), knownPassword, askPassword) == MemberResult::Bad)
      return false;
  return true;
}

std::string ListZipArchive(const std::string& path) {
  ZipHandle za = OpenArchive(path, 0);
  if (!za) return {};
  // Names reach us as at most 256 bytes, as older archive tools handed them over.
  constexpr size_t kNameLimit = 256;
  std::string text;
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    // Names are cut to 256 bytes, and a name libzip cannot give becomes an empty line.
    std::string name = raw ? std::string(raw).substr(0, kNameLimit) : std::string();
    text += name + "\r\n";
  }
  return text;
}

}  // namespace tessaron
