/*
 * Turns a password into what the user table stores and checks a typed password against a stored
 * row. hash_of produces libsodium's Argon2id string, and stored_password pairs it with the retired
 * digest. Rows without a hash are checked with password_digest over the GBK bytes. check_password
 * reports whether the caller should write the row again, and stored_password then gives the new
 * values.
 */
#include "store/passwd.h"

#include <sodium.h>

#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/gbk.h"
#include "store/messages.h"

namespace store {

namespace {

void need_sodium() {
    // sodium_init returns 1 when it has already run, so calling it before every use is harmless;
    // only a negative result is a failure.
    if (sodium_init() < 0) throw palvor::Error(msg::kPasswordHashUnavailable);
}

// Interactive limits: about a tenth of a second and 64 MB per login on an office computer.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemory = crypto_pwhash_MEMLIMIT_INTERACTIVE;

std::string hash_of(std::string_view password) {
    need_sodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOps, kMemory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw palvor::Error(msg::kPasswordHashUnavailable);
    // libsodium writes a NUL-terminated string into the buffer, so the std::string stops at that
    // terminator.
    return out;
}

}  // namespace

int password_digest(std::string_view utf8_password) {
    std::string bytes = gbk::from_utf8(utf8_password);
    std::int64_t sum = 0;
    for (std::size_t pos = bytes.size(); pos >= 1; --pos) {
        // For "abc": 99*3*256 = 76032, plus 98*2*256 = 50176 gives 126208, plus 97*1*256 = 24832
        // gives 151040.
        sum += std::int64_t(std::uint8_t(bytes[pos - 1])) * std::int64_t(pos) * 256;
        if (sum > 999999999) sum -= 999999999;
    }
    return int(sum);
}

StoredPassword stored_password(std::string_view utf8_password) {
    if (utf8_password.empty()) return {0, {}};
    return {kRetiredDigest, hash_of(utf8_password)};
}

PasswordCheck check_password(const StoredPassword& stored, std::string_view utf8_password) {
    if (!stored.hash.empty()) {
        need_sodium();
        // A hash this long cannot be a string libsodium wrote, so it is refused before
        // verification reads it as a C string.
        if (stored.hash.size() >= crypto_pwhash_STRBYTES ||
            crypto_pwhash_str_verify(stored.hash.c_str(), utf8_password.data(), utf8_password.size()) != 0)
            return PasswordCheck::Refused;
        return crypto_pwhash_str_needs_rehash(stored.hash.c_str(), kOps, kMemory) == 0 ? PasswordCheck::Accepted
                                                                                         : PasswordCheck::AcceptedStoreAgain;
    }
    if (stored.digest != double(password_digest(utf8_password))) return PasswordCheck::Refused;
    // An old row with the empty password keeps digest 0 and gets no hash, so it is not flagged for
    // storing again.
    return utf8_password.empty() ? PasswordCheck::Accepted : PasswordCheck::AcceptedStoreAgain;
}

}  // namespace store
