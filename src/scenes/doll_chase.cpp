// The doll chase belongs to the field; the story starts it through the field's services.
#include "core/field_services.h"
#include "scenes/story_scenes.h"

void RunDollChase() { fieldServices.RunChase(); }
