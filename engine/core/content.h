#pragma once
// Content loading, all of it: the content root, field codecs, the component
// registry, shared assets and templates. Include the part you need instead:
//
//   engine/core/content_root.h        where content lives; reading text and JSON files
//   engine/core/describe.h            what a header needs to declare Describe and EnumTraits
//   engine/core/field_codec.h         how designer fields read from JSON; records
//   engine/core/component_registry.h  Register<T>(name), component types and their fields
//   engine/core/assets.h              Assets::Load, AssetLoader and the shared cache
//   engine/core/templates.h           Prefab, Resources::Load, building templates and scenes

#include "engine/core/assets.h"
#include "engine/core/component_registry.h"
#include "engine/core/content_error.h"
#include "engine/core/content_root.h"
#include "engine/core/describe.h"
#include "engine/core/field_codec.h"
#include "engine/core/templates.h"
