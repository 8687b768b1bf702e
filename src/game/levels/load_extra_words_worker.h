#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/kit/worker.h"
#include "game/levels/word_set.h"

namespace Glyphweave {

/// Turns the extra-word dictionary, one word a line, into a set of lower-case words on a thread of
/// its own, so that a long list never holds up a frame.
class LoadExtraWordsWorker : public Vexmoor::Words::Worker {
public:
    using WordSet = Glyphweave::WordSet;

    /// The dictionary's whole text; set before the thread starts and not touched after.
    std::string wordFileContents;
    /// The words, made by Begin; read only once the worker reports Stopped.
    WordSet allWords;

    /// A worker over the text, its thread started.
    static std::shared_ptr<LoadExtraWordsWorker> Start(std::string wordFileContents);
    /// Whether the set holds the spelled word, lower-cased as the dictionary's lines are.
    static bool Contains(const WordSet& words, std::string_view word);

    void Begin() override;
    void DoWork() override;
};

}  // namespace Glyphweave
