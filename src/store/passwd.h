#pragma once
// The user table's passwords. A password set now is kept as an Argon2id hash (salted, its
// parameters in the stored text) in `passwd_hash`, with `passwd` at kRetiredDigest. Rows written
// by older versions hold the weak digest in `passwd` alone: it is accepted once and replaced by a
// hash at that login. 0 in `passwd` without a hash is the empty password.
#include <string>
#include <string_view>

namespace store {

// The digest older versions stored for a password: over its GBK bytes from last to first, add
// byte * position * 256, folding back by 999999999. "" gives 0, "abc" gives 151040.
int password_digest(std::string_view utf8_password);

// What `passwd` holds once the row has a hash: no password has this digest.
inline constexpr double kRetiredDigest = -1;

struct StoredPassword {
    double digest = 0;  // column passwd
    std::string hash;   // column passwd_hash; empty for an old row and for the empty password
};

// How a password is stored from now on: the empty password as digest 0 (as the default users
// have it), any other as its hash with the retired digest.
StoredPassword stored_password(std::string_view utf8_password);

enum class PasswordCheck {
    Refused,
    Accepted,
    AcceptedStoreAgain,  // right, but held as an old digest or a hash of weaker parameters
};
PasswordCheck check_password(const StoredPassword& stored, std::string_view utf8_password);

}  // namespace store
