// Services of the field tools offered to the other subsystems.
#pragma once
#include "fieldtools/premium_texts.h"
#include "fieldtools/drop_list_search.h"
#include "fieldtools/chat_link_join.h"
#include "fieldtools/scroll_macro.h"
#include "fieldtools/listed_texts.h"
#include "fieldtools/doll_records.h"
#include "fieldtools/companion_link.h"
