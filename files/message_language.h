#pragma once

// The language of what a command started from a terminal tells: Russian where
// the system's language for messages is Russian, English elsewhere. The window
// speaks Russian always.
enum class MessageLanguage { English, Russian };
