// The player shop's control roads that its sales file shares: controls by id, the price box's OK and
// hiding the price box.
#pragma once
#include <cstdint>

class KXFieldScene;
class SControl;

namespace playershop {

// The scene's control of the id; null when missing.
SControl* FindControl(KXFieldScene& rScene, int32_t nControlId);
// The price box's OK (565886): checks the typed price and puts the chosen storage item on sale.
void ConfirmPrice(KXFieldScene& rScene);
void HidePriceBox(KXFieldScene& rScene);

} // namespace playershop
