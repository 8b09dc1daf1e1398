/* Exports the host's maximum-block routine under its decorated name. */
"_FicGetMaximumRTASQuantum@0" = FakeDAE_MaximumQuantum;
