#pragma once

#include <string>

// One line of the deduction notepad: what a witness said, or whom the detective accused where.
struct NoteData {
    enum Kind { Statement, Accusation };

    Kind kind = Statement;
    std::string text;
    // How often the same note was taken; set when equal notes are merged.
    int count = 1;

    bool SameAs(const NoteData& other) const { return kind == other.kind && text == other.text; }
};
