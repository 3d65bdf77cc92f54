#pragma once

namespace forrax::ui {

// The wait cursor for the length of a scope. Put the work that may fail inside the
// scope and the error box after it: the cursor is gone before the box appears, and
// no exception, of whatever type, leaves it set.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Gives the normal cursor back before the scope ends, for a message shown in it.
    void restore();

private:
    bool set_ = true;
};

}  // namespace forrax::ui
