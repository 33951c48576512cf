#pragma once
// Errors that end a command. The text is what the user sees (Chinese where it comes from us).
#include <stdexcept>
#include <string>
#include <utility>

namespace palvor {

// A refusal or failure with a message meant for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace palvor

namespace store {

// A failure of the database layer (locked, damaged, constraint, missing table). what() is the
// sentence the user sees; detail() keeps SQLite's own message and the SQL text for logs and tests,
// never for the user.
class DbError : public palvor::Error {
public:
    explicit DbError(const std::string& message, std::string detail = {})
        : palvor::Error(message), detail_(std::move(detail)) {}
    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
};

}  // namespace store
