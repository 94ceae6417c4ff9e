#pragma once
// A host for tests: records every box, question and message, answers questions and file choices
// from queues, and can request a stop after a number of checks.

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/host.h"

namespace tombaro::test {

class ScriptedHost : public Host {
 public:
  struct Box {
    BoxKind kind;
    std::string text;
  };
  struct Question {
    QuestionKind kind;
    std::string title;
    std::string text;
  };

  struct Progress {
    std::string caption;
    std::int64_t maximum = 0;
    bool stoppable = true;
    std::vector<std::int64_t> positions;  // every step of a step window, in order
    bool open = true;
  };

  std::vector<Box> boxes;
  std::vector<Progress> progressWindows;
  std::vector<Question> questions;
  std::vector<std::string> messages;  // every message panel text, in order
  std::deque<bool> answers;           // answers to questions, in order
  std::deque<std::optional<std::string>> files;  // answers to file choices
  std::deque<std::optional<std::string>> inputs;  // answers to input boxes
  std::vector<Question> inputBoxes;               // every input box: title and prompt
  int stopAfterChecks = -1;           // stopRequested() turns true after this many calls
  int stopChecks = 0;
  int eventsProcessed = 0;

  void showBox(BoxKind kind, const std::string& text) override { boxes.push_back({kind, text}); }
  bool ask(QuestionKind kind, const std::string& title, const std::string& text) override {
    questions.push_back({kind, title, text});
    if (answers.empty()) throw std::logic_error("unexpected question: " + text);
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void processEvents() override { ++eventsProcessed; }
  void progressStart(const std::string& caption, std::int64_t maximum) override {
    progressWindows.emplace_back().caption = caption;
    progressWindows.back().maximum = maximum;
  }
  void stepProgressStart(const std::string& caption, std::int64_t steps) override {
    progressStart(caption, steps);
    progressWindows.back().stoppable = false;
  }
  void progressStep(std::int64_t position) override {
    if (!progressWindows.empty() && !progressWindows.back().stoppable)
      progressWindows.back().positions.push_back(position);
  }
  void progressEnd() override {
    if (!progressWindows.empty()) progressWindows.back().open = false;
  }
  bool stopRequested() override {
    ++stopChecks;
    return stopAfterChecks >= 0 && stopChecks > stopAfterChecks;
  }
  std::optional<std::string> inputText(const std::string& caption, const std::string& prompt,
                                       const std::string&) override {
    inputBoxes.push_back({QuestionKind::Question, caption, prompt});
    if (inputs.empty()) throw std::logic_error("unexpected input box: " + prompt);
    auto answer = inputs.front();
    inputs.pop_front();
    return answer;
  }
  std::optional<std::string> chooseOpenFile(const FileChoice&) override { return nextFile(); }
  std::optional<std::string> chooseSaveFile(const FileChoice&) override { return nextFile(); }

  // Texts of the boxes of one kind.
  std::vector<std::string> texts(BoxKind kind) const {
    std::vector<std::string> r;
    for (const auto& b : boxes)
      if (b.kind == kind) r.push_back(b.text);
    return r;
  }

 private:
  std::optional<std::string> nextFile() {
    if (files.empty()) throw std::logic_error("unexpected file choice");
    auto f = files.front();
    files.pop_front();
    return f;
  }
};

}  // namespace tombaro::test
