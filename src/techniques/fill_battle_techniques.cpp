#include "techniques/fill_battle_techniques.h"

#include <algorithm>
#include <iterator>

#include "battle/battle_techniques.h"
#include "techniques/heroine_commands.h"
#include "techniques/partner_commands.h"

void FillBattleTechniques() {
  BattleTechniques& t = battleTechniques;
  t.HammerMenu = HammerMenu;
  t.JumpMenu = JumpMenu;
  t.FireBShot = FireBShot;
  t.FireCShot = FireCShot;
  t.PlayHandCard = PlayHandCard;
  t.CardPlayRefused = CardPlayRefused;
  t.HeroineItemCommand = HeroineItemCommand;
  t.HeroinePartnerChangeWindow = HeroinePartnerChangeWindow;
  t.HeroineGuard = HeroineGuard;
  t.HeroineFlee = HeroineFlee;
  t.PracticeLessonMenu = PracticeLessonMenu;
  t.HeroineFirstStrike = HeroineFirstStrike;

  t.PartnerFirstStrike = PartnerFirstStrike;
  t.PartnerBasicAttack = PartnerBasicAttack;
  std::copy(std::begin(kPartnerSpecial1Table), std::end(kPartnerSpecial1Table), t.PartnerSpecial1);
  std::copy(std::begin(kPartnerSpecial2Table), std::end(kPartnerSpecial2Table), t.PartnerSpecial2);
  t.PartnerItemCommand = PartnerItemCommand;
  t.PartnerChangeWindow = PartnerChangeWindow;
  t.PartnerGuard = PartnerGuard;
  t.PartnerFlee = PartnerFlee;
  t.PhoenixRevival = PhoenixRevival;
}
