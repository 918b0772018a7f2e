#pragma once

#include "engine/templates/TemplateElement.h"

namespace velmora {

class TemplateLibrary;

/// A file's tree with its styles, parameters and the templates that it reuses worked in, so that only nodes,
/// components and their records are left. Throws `TemplateError`.
TemplateElement ExpandTemplate(const TemplateElement& file, TemplateLibrary& library);

}  // namespace velmora
