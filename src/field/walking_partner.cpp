#include "field/walking_partner.h"

// Placeholders: filled in when the walking partner lands.
void UpdateFieldPartner() {}
int FindNearestSleeveBar() {
  return -1;
}
void RunSleeveGrapple(int barIndex, int facing, int running, int airborne, int32_t walkCounter,
                      int turnCounter) {
  (void)barIndex, (void)facing, (void)running, (void)airborne, (void)walkCounter, (void)turnCounter;
}
void RunPartnerSwitchWindow() {}
