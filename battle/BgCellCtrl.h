#pragma once
// A background slot of the board; its pick area turns a world point into the slot it marks.

#include "platform/Component.h"

namespace hexfuse {

class BgCellCtrl : public engine::Component {
public:
    int Row() const { return row; }
    int Col() const { return col; }
    void SetData(int r, int c) {
        row = r;
        col = c;
    }

private:
    int row = -1;
    int col = -1;
};

}  // namespace hexfuse
