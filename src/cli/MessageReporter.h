/*
 * Sends every message, whether a document problem, a document error or the command's own, to one
 * stream, one a line. It counts them so that a command can choose its exit code.
 */
#pragma once

#include "document/DocumentObserver.h"

#include <ostream>
#include <string_view>

// Where the CLI's messages go: stderr, one a line, counted.
class MessageReporter final : public DocumentReporter {
  public:
    explicit MessageReporter(std::ostream& err) : err_(err) {}

    void Report(std::string_view message) {
        err_ << message << '\n';
        ++count_;
    }
    int Count() const { return count_; }

    void ReportProblem(const Problem& problem) override { Report(problem.Text); }
    void ReportError(const std::string& message) override { Report(message); }

  private:
    std::ostream& err_;
    int count_ = 0;
};
