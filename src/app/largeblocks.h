#pragma once

// Large blocks (a skin's text, its line index, pictures) go back to the system
// as soon as they are freed, so that memory falls back once a preview closes.
void ReturnLargeBlocksWhenFreed();
