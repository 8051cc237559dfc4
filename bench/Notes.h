// Notes as the sandbox's readers write them, for the cases that fill lists without asking the sandbox.
#pragma once

#include "circle/note/NoteActions.h"

namespace bench {

// The note of that index: one of four texts, a title on every third, and up to nine pictures whose
// addresses on the sandbox differ from note to note, so that pictures keep arriving as a list scrolls.
NotePointer makeNote(int index);

} // namespace bench
