/*
 * Moves the dictionary text into a new worker and starts it; DoWork then swaps the text for a
 * searchable set and stops the worker.
 */
#include "game/levels/load_extra_words_worker.h"

#include "base/text.h"

namespace Glyphweave {

std::shared_ptr<LoadExtraWordsWorker> LoadExtraWordsWorker::Start(std::string wordFileContents) {
    auto worker = std::make_shared<LoadExtraWordsWorker>();
    // DoWork reads this field, so it is filled before StartWorker.
    worker->wordFileContents = std::move(wordFileContents);
    worker->StartWorker();
    return worker;
}

bool LoadExtraWordsWorker::Contains(const WordSet& words, std::string_view word) {
    return words.contains(base::ToLower(word));
}

void LoadExtraWordsWorker::Begin() {
    allWords = WordSet();
}

void LoadExtraWordsWorker::DoWork() {
    allWords = WordSet::FromLines(wordFileContents);
    // The text is not needed once its words are indexed.
    wordFileContents = std::string();
    Stop();
}

}  // namespace Glyphweave
