#include "core/field_services.h"

FieldServices fieldServices;
