#!/usr/bin/env bash
# The main job: installs what is needed, builds the deliverables (Release), installs the VST3
# bundle into ~/.vst3 and the VST2 library into ~/.vst, then loads them with orvek-host as a
# DAW does and runs a signal made here through them: the rendered audio, the magnitude
# response of the settings (measured through the plug-in) and the editor picture.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${ORVEK_BUILD:-$root/build/release}
out=${ORVEK_MAIN_OUT:-$root/build/main-job}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVEK_TESTS=OFF -DORVEK_BENCH=OFF \
  -DORVEK_SANITIZE=OFF -DORVEK_TSAN=OFF
cmake --build "$build" -j"$(nproc)"

# Where Linux hosts look for plug-ins of the user.
vst3_dir="$HOME/.vst3"
vst2_dir="$HOME/.vst"
mkdir -p "$vst3_dir" "$vst2_dir"
rm -rf "$vst3_dir/Orvek.vst3"
cp -R "$build/deliverables/vst3/Orvek.vst3" "$vst3_dir/"
install -m 0755 "$build/deliverables/vst2/Orvek.so" "$vst2_dir/Orvek.so"
echo "installed $vst3_dir/Orvek.vst3 and $vst2_dir/Orvek.so"

host="$build/tools/orvek-host/orvek-host"
mkdir -p "$out"
# Six seconds: a sweep through the whole band, then pink noise.
"$build/tools/orvek-host/orvek-signal" --kind demo --seconds 6 "$out/demo.wav"

# A few settings: some low end, a cut in the low mids, presence, "special" on. A band's gain
# comes after its frequency and Q and after "special": the plug-in works a band's gain out
# from those when the gain is set, and VST2 applies each setting at once (VST3, like a state
# load, hands them over together).
settings=("special=on" "HP Freq=35" "LF Freq=90" "LF Gain=5" "LMF Freq=350" "LMF Q=0.6" "LMF Gain=-4"
          "HMF Freq=3500" "HMF Q=1.2" "HMF Gain=4" "HF Freq=12000" "HF Gain=2")

# Without --plugin the host loads what it finds in ~/.vst3 (with --vst2, in ~/.vst).
"$host" --list "${settings[@]}"
"$host" -i "$out/demo.wav" -o "$out/demo-orvek.wav" "${settings[@]}" \
  --plot "$out/response.png" --editor "$out/editor.png" --save-state "$out/orvek.state"
# The same settings through the VST2 plug-in, and a second render from the saved state.
"$host" --vst2 -i "$out/demo.wav" -o "$out/demo-orvek-vst2.wav" "${settings[@]}"
"$host" -i "$out/demo.wav" -o "$out/demo-orvek-from-state.wav" --load-state "$out/orvek.state" > /dev/null
for other in demo-orvek-vst2.wav demo-orvek-from-state.wav; do
  if cmp -s "$out/demo-orvek.wav" "$out/$other"; then
    echo "$other is identical to demo-orvek.wav"
  else
    echo "$other differs from demo-orvek.wav"
  fi
done

cat <<MSG

Done. The results are in $out:
  $out/demo.wav                 the input signal (48 kHz, stereo, 16-bit)
  $out/demo-orvek.wav           rendered through the VST3 plug-in
  $out/demo-orvek-vst2.wav      rendered through the VST2 plug-in
  $out/response.png             magnitude response of the settings
  $out/editor.png               the editor with the settings
  $out/orvek.state              the plug-in's state (orvek-host --load-state)
  $out/demo-orvek-from-state.wav  rendered from that state
MSG
