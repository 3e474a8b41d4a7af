#pragma once
// The coin shop: opened by the header's shop button, or by an item button when the coins fall short.

#include "screens/MenuBaseCtrl.h"

namespace hexfuse {

class MenuShopCtrl : public MenuBaseCtrl {
public:
    void Show() override;
    void Hide() override { PullUpAndDeactivate(); }
};

}  // namespace hexfuse
