# Sourced by the benchmark scripts. Debian's ImageMagick policy caps memory at
# 256 MiB, which sends a large picture through a disk cache and makes it crawl;
# use_roomy_magick_policy DIR writes a policy with room for a 7200 x 4800 card
# into DIR and points ImageMagick at it.
use_roomy_magick_policy() {
  local dir="$1"
  cat > "$dir/policy.xml" <<'POLICY'
<policymap>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="area" value="4GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
POLICY
  export MAGICK_CONFIGURE_PATH="$dir"
}
