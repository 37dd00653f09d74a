#pragma once
#include <cstdint>
#include <map>

#include "actors/ItemTemplate.h"

// The item templates by id. A full template list empties it first.
class TemplateRegistry {
  public:
    // Stores the template under its id, replacing an older one.
    static void add(ItemTemplatePtr itemTemplate) {
        if (itemTemplate) templates[itemTemplate->templateID] = std::move(itemTemplate);
    }
    // The template with that id, or null.
    static ItemTemplatePtr get(int16_t id) {
        const auto it = templates.find(id);
        return it == templates.end() ? nullptr : it->second;
    }
    static void clear() { templates.clear(); }

  private:
    static inline std::map<int16_t, ItemTemplatePtr> templates;
};
