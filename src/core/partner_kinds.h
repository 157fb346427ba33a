// The partners by name: the values of partnerIndex, which index the partner tables,
// picture lists and PartnerStats.
#pragma once

#include <cstdint>

enum PartnerKind : int32_t {
  kPartnerIku = 0,
  kPartnerShanghai = 1,
  kPartnerUdonge = 2,
  kPartnerMokou = 3,
  kPartnerYugi = 4,
  kPartnerYuuka = 5,  // named on the roster; has no pictures or commands and never fights
};
